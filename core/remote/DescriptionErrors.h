#pragma once

#include "core/console_global.h"

// The boxes the surface description readers show, one "ERROR" box per
// fault, with the texts the surface's authors know from the device's own
// tools. Names from the file are Latin-1 bytes.
namespace DescriptionErrors {

inline constexpr char kSectionNotFound[] = "A section is not found... : [%s]\n";
inline constexpr char kKeywordNotFound[] = "Keyword \"%s\" is not found...\nSECTION [%s]";
inline constexpr char kNumberNotFound[] = "This number is not found...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]";
inline constexpr char kNumberNotRight[] = "Number of \"%s\" is not right...(%d)\nSECTION [%s]";
inline constexpr char kMustBeOne[] = "A value of \"%s\" must be 1, but becomes %d...\nSECTION [%s]";
inline constexpr char kValueNotRight[] = "A value is not right...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]";

// Shows the box titled "ERROR" with the template filled in.
CONSOLE_EXPORT void Show(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

} // namespace DescriptionErrors
