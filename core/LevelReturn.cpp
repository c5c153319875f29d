// The registry exchange between the macro language and Tessarine: one reader and one writer for both.
#include "LevelReturn.h"

#include "cRegistry.h"

namespace LevelReturn {

namespace {

// Holds the one setup that the reader and both writers share, so they can't drift apart on hive,
// key or value type.
cRegistry exchangeValue(const QString &name)
{
    cRegistry registry;
    registry.SetClassKey(cRegistry::HKEY_CURRENT_USER);
    registry.SetValueType(cRegistry::REG_SZ);
    registry.SetSectionKey(Key);
    registry.SetValueKey(name);
    return registry;
}

}

QString GetLevelReturn(const QString &name)
{
    cRegistry registry = exchangeValue(name);
    const QVariant value = registry.Value();
    // A missing value and a stored empty text both come back as "", so callers can't tell them
    // apart.
    return value.isValid() ? value.toString() : QString();
}

Result SetLevelReturn(const QString &name, const QString &value)
{
    return SetLevelReturns({{name, value}});
}

Result SetLevelReturns(const QList<std::pair<QString, QString>> &values)
{
    // No value name is needed here, since each pair in texts carries its own.
    cRegistry registry = exchangeValue(QString());
    QList<std::pair<QString, QVariant>> texts;
    for (const auto &[name, value] : values)
        texts.append({name, value});
    if (registry.SetValues(texts))
        return {};
    const RegistryError &error = registry.LastError();
    return {false, error.Description + (error.Reason.isEmpty() ? QString() : u'\n' + error.Reason)};
}

}
