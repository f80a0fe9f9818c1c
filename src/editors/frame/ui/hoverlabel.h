#pragma once
// A picture that reports the pointer moving over it and leaving it.

#include <QLabel>

namespace pv {

class THoverLabel : public QLabel {
    Q_OBJECT
public:
    explicit THoverLabel(QWidget *parent = nullptr) : QLabel(parent) { setMouseTracking(true); }

signals:
    void mouseMoved(int x, int y); // pixels of the picture
    void mouseLeft();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

} // namespace pv
