// Test helper: writes count string values named prefix1..prefixN into one key of a registry store, one
// write at a time, so that several of these running at once race for the store.
#include "ProcessState.h"
#include "cRegistry.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: registry_writer STORE SECTION PREFIX COUNT\n");
        return 2;
    }
    TheProcessState().seams.registryStorePath = args[1];
    cRegistry registry;
    registry.SetClassKey(cRegistry::HKEY_CURRENT_USER);
    registry.SetValueType(cRegistry::REG_SZ);
    registry.SetSectionKey(args[2]);
    const int count = args[4].toInt();
    for (int i = 1; i <= count; ++i) {
        registry.SetValueKey(args[3] + QString::number(i));
        if (!registry.SetValue(args[3] + QStringLiteral(" wrote ") + QString::number(i))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(registry.LastError().Description),
                         qPrintable(registry.LastError().Reason));
            return 1;
        }
    }
    return 0;
}
