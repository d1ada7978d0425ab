/*
 * Formats a printf-style message of whatever length and passes it to the box titled "ERROR".
 */
#include "core/remote/DescriptionErrors.h"

#include "core/remote/MessageBox.h"

#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace DescriptionErrors {

void Show(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measuring uses up the copied list, leaving args for the real write; "abc" gives 3, so 4
    // bytes.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(size_t(std::max(length, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    MessageBox(nullptr, QStringLiteral("ERROR"), QString::fromLatin1(text.data(), qsizetype(text.size()) - 1));
}

} // namespace DescriptionErrors
