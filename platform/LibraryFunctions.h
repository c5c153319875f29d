// Shared libraries loaded at first use instead of at start: their functions resolved by name into
// typed pointers, so a missing library or function is a reason to report rather than a failed start.
#pragma once
#include <QLibrary>
#include <QString>
#include <optional>

// Points `function` at the library's function of that name; false when the library has none.
template <typename Function>
bool ResolveFunction(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// A table of a library's functions, filled by `resolveAll` the first time a file is asked for: a
// file name from a seam, or none for the system's library of that name and major version. Asked for
// the same file again, it answers from the first try; asked for another, it loads that one.
template <typename Table>
class LazyLibrary {
public:
    using Resolver = bool (*)(QLibrary &library, Table &functions);

    LazyLibrary(const char *name, int version, Resolver resolveAll)
        : m_name(name), m_version(version), m_resolveAll(resolveAll)
    {
    }

    // The functions; null when the library or one of its functions is missing (reason() says why).
    const Table *functions(const QString &fileName = QString())
    {
        if (m_tried != fileName) {
            m_tried = fileName;
            m_functions = Table{};
            QLibrary library;
            if (fileName.isEmpty())
                library.setFileNameAndVersion(QString::fromLatin1(m_name), m_version);
            else
                library.setFileName(fileName);
            m_complete = library.load() && m_resolveAll(library, m_functions);
            m_reason = m_complete ? QString() : library.errorString();
        }
        return m_complete ? &m_functions : nullptr;
    }

    const QString &reason() const { return m_reason; }

private:
    const char *m_name;
    int m_version;
    Resolver m_resolveAll;
    std::optional<QString> m_tried;
    bool m_complete = false;
    Table m_functions;
    QString m_reason;
};
