// One seam of the process state replaced for a scope; what it held comes back at the scope's end.
#pragma once
#include "ProcessState.h"

#include <utility>

template <typename Seam>
class ScopedSeam {
public:
    ScopedSeam(Seam &seam, Seam replacement) : m_seam(seam), m_saved(std::exchange(seam, std::move(replacement))) {}
    ~ScopedSeam() { m_seam = std::move(m_saved); }
    ScopedSeam(const ScopedSeam &) = delete;
    ScopedSeam &operator=(const ScopedSeam &) = delete;

private:
    Seam &m_seam;
    Seam m_saved;
};

template <typename Seam, typename Replacement>
ScopedSeam(Seam &, Replacement) -> ScopedSeam<Seam>;
