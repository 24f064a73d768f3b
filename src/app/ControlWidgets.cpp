/*
 * Runs a stored callback on a left press before Qt handles the event, and sets up a list whose
 * cells cannot be edited and whose selection is one whole row.
 */
#include "app/ControlWidgets.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace app {

void PressableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onLeftButtonDown) onLeftButtonDown();
    QLabel::mousePressEvent(event);
}

void PressableButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onLeftButtonDown) onLeftButtonDown();
    // The base handler must still run, or the button would not go down and the release would emit
    // no clicked().
    QPushButton::mousePressEvent(event);
}

ReportListView::ReportListView(bool rowCheckBoxes, QWidget* parent)
    : QTableWidget(parent), rowCheckBoxes_(rowCheckBoxes) {
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy a right click emits customContextMenuRequested, which MainWindow raises as
    // ControlEvent::RightClick.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
}

}  // namespace app
