#pragma once

#include "widgets/widgets_global.h"

#include <QString>
#include <QStringList>

// Shorter forms of a value text for a window too narrow to show it whole at
// the smallest readable size, least shortened first. Every form keeps the
// first letter of each word it keeps and the number the text ends in whole,
// so that neighbouring values stay apart: "Room Model 4" may become "RmModel
// 4", never "Room Mo…". No form says something else: a word of three letters
// or fewer keeps its letters until only initials are left ("Ins A to B" never
// reads "Ins A t B"), and a unit word after a number stays whole until it
// goes at once ("16 steps" becomes "16", never "16 s"). The steps, each on
// top of the one before:
//   1. word by word from the first, the vowels after its first letter;
//   2. from the first, each space before a word that starts with a capital;
//   3. the space between the words and the closing number;
//   4. doubled letters, one of each pair;
//   5. letter by letter from the end of the longest plain word, down to its
//      first; a unit, or a word led by a number ("100bpm"), loses its unit
//      at once. Signs, digits and words with them ("L-C-R", "C#") stay;
//   6. in words with signs or digits, letter by letter from the end of the
//      longest run of letters, down to its first ("LPF12+HPF12" to "L12+H12");
//   7. the short words to their initials, and the spaces before words: the
//      initials alone ("No Assign" to "NA");
//   8. the plus of the closing number, which says nothing its digits do not
//      ("+100" to "100"); a minus stays.
namespace NS_TextShortening {

WIDGETS_EXPORT QStringList shorterForms(const QString& text);

} // namespace NS_TextShortening
