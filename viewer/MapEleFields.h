// mapele.ini read the way the viewer reads it: as a run of fields, as a sequential-input read takes
// them (a field ends at a comma or a line end; blanks before it are skipped; a field in double quotes
// loses them and keeps its commas).
#pragma once
#include <QString>
#include <optional>

namespace MapEleFields {

// The field of an element code: the field after the section and Count fields, counted from 0. ""
// past the file's last field; nothing when the file cannot be read.
std::optional<QString> FieldOf(const QString &path, int code);
// An element's name: its field before the first "=".
QString NameIn(const QString &field);

}
