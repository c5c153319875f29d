// Two costs of the first painting that are not painting. The window's pixels are new memory, and
// mapping a page on first touch costs more than drawing it (a virtual machine traps every page): a
// worker maps them all in one call meanwhile. And Qt hands every fill of more than a hundred lines to
// helper threads, starting one per processor during that first painting; starting them, and then
// waking each, costs more than the fills they share. One helper is enough until then.
#include "PaintWarmUp.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// Maps the pages of `bytes` without changing them: safe while others draw there. The kernel maps them
// in one call (kernels before 5.14 don't know it, and the first painting maps them as before); a read
// of each page then makes the processor's own mapping, which a virtual machine otherwise builds at the
// first write of each page, in the middle of the painting.
void mapPages(const uchar *bytes, qsizetype size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = quintptr(bytes) & ~(page - 1);
    const quintptr end = (quintptr(bytes) + quintptr(size) + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
    // One byte of each page, within the image.
    for (quintptr at = quintptr(bytes); at < quintptr(bytes) + quintptr(size); at = (at & ~(page - 1)) + page)
        (void)*reinterpret_cast<const volatile uchar *>(at);
}

}

void PaintWarmUp::Start(QWidget &window)
{
    new PaintWarmUp(window);
}

PaintWarmUp::PaintWarmUp(QWidget &window) : QObject(&window)
{
    QThreadPool *helpers = QThreadPool::globalInstance();
    m_helperThreads = helpers->maxThreadCount();
    helpers->setMaxThreadCount(1);
    window.installEventFilter(this);
    QTimer::singleShot(EndAfterMs, this, [this] { end(); });
    // Made now at the size it will be painted at, the pixels are there to be mapped; the painting
    // then finds the store of that size and keeps it.
    QBackingStore *store = window.backingStore();
    if (!store)
        return;
    store->resize(window.size());
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    if (image && !image->isNull())
        m_mapper = std::thread(mapPages, image->constBits(), image->sizeInBytes());
}

PaintWarmUp::~PaintWarmUp()
{
    waitForMapper();
}

void PaintWarmUp::waitForMapper()
{
    if (m_mapper.joinable())
        m_mapper.join();
}

bool PaintWarmUp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return false;
    // A window of another size, or a hidden one, gets new pixels at its next painting and the old go:
    // the mapper must be done with them first. Both events come before that painting.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Hide)
        waitForMapper();
    if (event->type() == QEvent::Paint) {
        // After the painting that this event starts.
        QTimer::singleShot(0, this, [this] { end(); });
    }
    return false;
}

void PaintWarmUp::end()
{
    if (std::exchange(m_ended, true))
        return;
    parent()->removeEventFilter(this);
    QThreadPool::globalInstance()->setMaxThreadCount(m_helperThreads);
    deleteLater();
}
