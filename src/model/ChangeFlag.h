#pragma once

#include <functional>

namespace brevant {

// The unsaved-changes flag: true while the answers may differ from the last file saved or
// opened. It reads and sets like a plain flag; a listener hears every setting, not only
// changes of value, since each new answer makes an earlier copy of the answers out of date.
class ChangeFlag {
public:
    using Listener = std::function<void(bool changed)>;

    ChangeFlag() = default;
    ChangeFlag(const ChangeFlag&) = delete;
    ChangeFlag& operator=(const ChangeFlag&) = delete;

    explicit operator bool() const { return m_value; }
    ChangeFlag& operator=(bool value);

    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    bool m_value = false;
    Listener m_listener;
};

} // namespace brevant
