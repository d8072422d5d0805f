#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// The accessibility events the program raises while one lives, as a screen reader's bridge
// would receive them. Turns Qt's accessibility on for the platform in use (the offscreen one
// has no screen reader to turn it on), as Qt's own tests do.
class AccessibilityEvents {
public:
    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
        QVariant value; // of a value change
    };

    AccessibilityEvents()
    {
        s_events = &m_events;
        m_previous = QAccessible::installUpdateHandler(&AccessibilityEvents::record);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~AccessibilityEvents()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_events = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    const QList<Event>& events() const { return m_events; }

private:
    static void record(QAccessibleEvent* event)
    {
        if (!s_events)
            return;
        QVariant value;
        if (event->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        s_events->append({event->object(), event->type(), value});
    }

    static inline QList<Event>* s_events = nullptr;
    QList<Event> m_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};
