// Decoding a picture the user chose in a helper process of the build, bounded in time and memory, so
// that a fault of the image library costs a message and not the unsaved documents.
#pragma once
#include "Z_freeimage.h"

#include <QString>

namespace ImageDecoder {

// The helper beside the programs.
QString DecoderProgram();
// How long the helper may take.
constexpr int TimeLimitMs = 20000;
// Exit codes of the helper.
constexpr int ExitDecoded = 0, ExitUnreadable = 2, ExitTooLarge = 3;

// Loads the file as Z_freeimage::Load would (format, flags, sides up to the game's limit), in the
// helper `program`; its pixels come back through the private temporary folder. A helper that cannot
// start, crashes, runs out of time or memory, or hands back damaged pixels gives Unreadable.
Z_freeimage::Loaded Decode(const QString &program, const QString &path, int format, int flags);

}
