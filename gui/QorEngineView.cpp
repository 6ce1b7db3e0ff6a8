/*
 * Destroying a view unlinks its owned control, then deletes that control.
 */
#include "QorEngineView.h"

#include "QorBaseControl.h"

QorEngineView::~QorEngineView()
{
    if (!control) return;
    QorBaseControl* owned = control;
    control = nullptr;
    owned->setView(nullptr);
    delete owned;
}
