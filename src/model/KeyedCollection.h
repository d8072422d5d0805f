#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>
#include <vector>

namespace brevant {

// key with its ASCII capitals made small and every other character kept. Keys are ASCII, so
// matching ignores ASCII case only: look-alikes such as the Kelvin sign or the long s find nothing.
inline QString asciiFolded(const QString& key)
{
    QString folded = key;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

// An ordered collection whose items may carry a unique text key. Insertion order is kept and
// enumerated; keys compare without regard to ASCII letter case ("SecSS" finds "SECSS").
// Positions are 1-based, as in the rest of the program's collections.
template <typename T> class KeyedCollection {
    struct Entry {
        QString key;
        T item;
    };

public:
    // Appends item, under key when key is not empty. A key already present is refused.
    void add(T item, const QString& key = {})
    {
        if (!key.isEmpty()) {
            const QString folded = asciiFolded(key);
            if (m_index.contains(folded))
                throw std::invalid_argument("key already present: " + key.toStdString());
            m_index.insert(folded, m_entries.size());
            m_exactIndex.insert(key, m_entries.size());
        }
        m_entries.push_back({key, std::move(item)});
    }

    const T& item(int position) const
    {
        if (position < 1 || position > count())
            throw std::out_of_range("no item at position " + std::to_string(position));
        return m_entries[static_cast<size_t>(position - 1)].item;
    }

    const T& item(const QString& key) const
    {
        const T* found = find(key);
        if (!found)
            throw std::out_of_range("no item under key " + key.toStdString());
        return *found;
    }

    // The item under key, or null when there is none.
    const T* find(const QString& key) const
    {
        // Most lookups use a key exactly as it was stored; only the others need folding.
        auto exact = m_exactIndex.constFind(key);
        if (exact != m_exactIndex.cend())
            return &m_entries[*exact].item;
        auto it = m_index.constFind(asciiFolded(key));
        return it == m_index.cend() ? nullptr : &m_entries[*it].item;
    }

    bool contains(const QString& key) const { return find(key) != nullptr; }

    int count() const { return static_cast<int>(m_entries.size()); }

    void remove(int position)
    {
        item(position);
        m_entries.erase(m_entries.begin() + (position - 1));
        reindex();
    }

    void remove(const QString& key)
    {
        auto it = m_index.constFind(asciiFolded(key));
        if (it == m_index.cend())
            throw std::out_of_range("no item under key " + key.toStdString());
        const auto position = static_cast<std::ptrdiff_t>(*it);
        m_entries.erase(m_entries.begin() + position);
        reindex();
    }

    // The key an item was stored under (empty for an item without key).
    const QString& keyAt(int position) const
    {
        item(position);
        return m_entries[static_cast<size_t>(position - 1)].key;
    }

    // Enumeration in insertion order.
    class const_iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const T& operator*() const { return m_it->item; }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    void reindex()
    {
        m_index.clear();
        m_exactIndex.clear();
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].key.isEmpty()) {
                m_index.insert(asciiFolded(m_entries[i].key), i);
                m_exactIndex.insert(m_entries[i].key, i);
            }
        }
    }

    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_index;      // by ASCII-folded key
    QHash<QString, size_t> m_exactIndex; // by the key as stored
};

} // namespace brevant
