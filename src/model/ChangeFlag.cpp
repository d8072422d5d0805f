/*
 * Assigns the flag, then calls each listener in order of adding, on every assignment; ids count up
 * from zero, so removing by id drops only that listener.
 */
#include "model/ChangeFlag.h"

#include <algorithm>

namespace brevant {

ChangeFlag& ChangeFlag::operator=(bool value)
{
    m_value = value;
    for (const auto& [id, listener] : m_listeners)
        listener(value);
    return *this;
}

int ChangeFlag::addListener(Listener listener)
{
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void ChangeFlag::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace brevant
