#pragma once
// The few widgets that raise an event Qt's own do not: a press of the left mouse button on a label
// or a button, separate from the click that follows it on release.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace app {

class PressableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onLeftButtonDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A keyboard activation raises only clicked(); the mouse raises onLeftButtonDown first.
class PressableButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void()> onLeftButtonDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A report-style list view: columns with titles, grid lines, one selected row at most, and on request
// a check box in front of each row.
class ReportListView : public QTableWidget {
public:
    ReportListView(bool rowCheckBoxes, QWidget* parent);
    bool rowCheckBoxes() const { return rowCheckBoxes_; }

private:
    bool rowCheckBoxes_;
};

}  // namespace app
