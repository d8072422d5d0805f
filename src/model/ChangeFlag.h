#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace brevant {

// The unsaved-changes flag: true while the answers may differ from the last file saved or
// opened. It reads and sets like a plain flag; a listener hears every setting, not only
// changes of value, since each new answer makes an earlier copy of the answers out of date.
// The window's title shows it, and the recovery copy follows it.
class ChangeFlag {
public:
    using Listener = std::function<void(bool changed)>;

    ChangeFlag() = default;
    ChangeFlag(const ChangeFlag&) = delete;
    ChangeFlag& operator=(const ChangeFlag&) = delete;

    explicit operator bool() const { return m_value; }
    ChangeFlag& operator=(bool value);

    // Adds a listener; the id returned removes it again.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    bool m_value = false;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

} // namespace brevant
