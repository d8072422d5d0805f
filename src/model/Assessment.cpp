/*
 * Stores an answer's widget and shows any non-null one.
 */
#include "model/Assessment.h"

#include "widgets/Widget.h"

namespace brevant {

void Answer::setControl(Widget* control)
{
    m_control = control;
    if (control)
        control->setVisible(true);
}

} // namespace brevant
