// A bar of bands laid out in rows, each band holding one control (a toolbar or the find box).
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

class CoolBar : public QWidget {
    Q_OBJECT
public:
    struct Band {
        QString tag;
        QWidget *child = nullptr;
        int width = 0;        // pixels
        bool newRow = false;  // starts a new row (ignored for the first band)
    };

    explicit CoolBar(QWidget *parent = nullptr);

    void addBand(const QString &tag, QWidget *child, int width, bool newRow);
    int bandCount() const { return int(m_bands.size()); }
    const Band &band(int index) const { return m_bands[index]; }
    void setBand(int index, const Band &band);
    // Lays the bands out again; emits HeightChanged when the bar's height changes.
    void relayout();

signals:
    void HeightChanged(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Band> m_bands;
    int m_height = 0;
};
