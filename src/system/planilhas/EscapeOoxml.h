#pragma once

#include <QString>

// Texts of a workbook in the Office Open XML format hold only characters
// XML 1.0 allows. The others (control characters such as the vertical tab
// word processors insert for a manual line break, a carriage return, which
// XML readers would turn into a line feed) are written the way spreadsheets
// write them, "_xHHHH_" with the character's code; a text that itself holds
// such a sequence has its "_" written "_x005F_" so it reads back as it was.
namespace EscapeOoxml {
QString escapar(const QString &texto);
// The reverse, for texts read from a workbook (also ones spreadsheets wrote).
QString desfazer(const QString &texto);
} // namespace EscapeOoxml
