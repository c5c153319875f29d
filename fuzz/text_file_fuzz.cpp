// libFuzzer target: any bytes as a text file decode to LF text and its form, and encoding that text in
// that form gives the same bytes back whenever the file keeps to one kind of line end.
#include "TextFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

// True when every line end of the bytes is of the kind the first one is.
bool oneKindOfLineEnd(const QByteArray &bytes)
{
    int kind = -1;  // 0 LF, 1 CR LF, 2 CR
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        int here = -1;
        if (bytes[i] == '\n') {
            here = 0;
        } else if (bytes[i] == '\r') {
            here = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 1 : 2;
            i += here == 1;
        }
        if (here < 0)
            continue;
        if (kind >= 0 && here != kind)
            return false;
        kind = here;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextFileForm form;
    const QString text = DecodeTextFile(bytes, &form);
    if (text.contains(u'\r'))
        abort();
    TextFileForm again = form;
    const QByteArray saved = EncodeTextFile(text, again);
    // A decoded text always fits the encoding it came from.
    if (again.encoding != form.encoding)
        abort();
    if (oneKindOfLineEnd(bytes) && saved != bytes)
        abort();
    // Whatever the line ends, what was saved reads back as the same text in the same form.
    TextFileForm reread;
    if (DecodeTextFile(saved, &reread) != text || reread.encoding != form.encoding
        || (text.contains(u'\n') && reread.lineEnd != form.lineEnd))
        abort();
    return 0;
}
