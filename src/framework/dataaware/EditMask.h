#pragma once

#include <QString>

// The edit masks the forms are written with ("999.999.999-99", "!99/99/0000;1;_")
// as QLineEdit input masks.
//
// Mask characters: 0 digit, 9 optional digit, L letter, l optional letter,
// A letter or digit, a optional letter or digit, C any character, c optional
// character, # optional digit or sign, > upper case from here, < lower case,
// <> case as typed, \ the next character as it is, _ a blank, ! and the
// other characters are literals. After ";" come the save-literals flag
// (ignored: the controls always keep the literals) and the blank character
// ("_" unless given).
namespace EditMask {

QString toInputMask(const QString &editMask);

} // namespace EditMask
