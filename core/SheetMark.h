// Who made a preview sheet: a comment in the GIF naming its maker and the hash of its pixels.
#pragma once
#include <QByteArray>
#include <QString>

namespace SheetMark {

enum class Maker { None, HomeMade, GameArtwork };

// The GIF's bytes with a comment block, before its trailer, that names the maker and holds the
// SHA-256 of its pixels as drawn. The GIF itself when it does not end in a trailer.
QByteArray Marked(const QByteArray &gif, Maker maker);

// The maker the GIF's comment names while its pixels still hash as the comment says; None for a
// sheet without the comment (a user's own), one edited since, or anything unreadable.
Maker MakerOf(const QByteArray &gif);

// MakerOf of the file at `path`, kept in `memoFile` with the file's size and time: the sheet is read
// and its pixels hashed only when it changed since (the check runs at every start). None for a file
// that cannot be read.
Maker MakerOfFile(const QString &path, const QString &memoFile);

}
