// Who made a preview sheet: a comment in the GIF naming its maker and the hash of its pixels.
#pragma once
#include <QByteArray>

namespace SheetMark {

enum class Maker { None, HomeMade, GameArtwork };

// The GIF's bytes with a comment block, before its trailer, that names the maker and holds the
// SHA-256 of its pixels as drawn. The GIF itself when it does not end in a trailer.
QByteArray Marked(const QByteArray &gif, Maker maker);

// The maker the GIF's comment names while its pixels still hash as the comment says; None for a
// sheet without the comment (a user's own), one edited since, or anything unreadable.
Maker MakerOf(const QByteArray &gif);

}
