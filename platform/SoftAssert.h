// One soft assertion for "cannot happen" cases: log where, then take the safe way out.
#pragma once
#include <QtGlobal>

#define QL_ASSERT(cond, action) \
    if (Q_LIKELY(cond)) {} else { qWarning("Soft assertion \"%s\" failed at %s:%d", #cond, __FILE__, __LINE__); action; }
