#include "model/ChangeFlag.h"

namespace brevant {

ChangeFlag& ChangeFlag::operator=(bool value)
{
    m_value = value;
    if (m_listener)
        m_listener(value);
    return *this;
}

} // namespace brevant
