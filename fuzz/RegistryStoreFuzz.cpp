// Fuzzes the registry file reader: any bytes give a store or a reasoned failure, never a crash, and a
// store that was read writes back to text that reads back the same.
#include "RegistryStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    RegistryStore::Tree tree;
    const Result parsed = RegistryStore::Parse(bytes, tree);
    if (!parsed.ok) {
        if (parsed.reason.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QByteArray text = RegistryStore::Serialize(tree);
    RegistryStore::Tree again;
    if (!RegistryStore::Parse(text, again).ok || RegistryStore::Serialize(again) != text)
        __builtin_trap();
    return 0;
}
