#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace brevant {

// Whether two texts are equal once their ASCII capitals are made small. Keys are ASCII, so
// matching ignores ASCII case only: look-alikes such as the Kelvin sign or the long s find nothing.
inline bool equalsAsciiFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Equal apart from case only when both are the same ASCII letter: 0x20 tells the cases apart.
        const char16_t small = x | 0x20;
        if (small != (y | 0x20) || small < u'a' || small > u'z')
            return false;
    }
    return true;
}

// An ordered collection whose items may carry a unique text key. Insertion order is kept and
// enumerated; keys compare without regard to ASCII letter case ("SecSS" finds "SECSS").
// Positions are 1-based, as in the rest of the program's collections. A key is looked up as a
// view, so a key cut out of a line of a file needs no copy.
template <typename T> class KeyedCollection {
    struct Entry {
        QString key;
        T item;
    };

public:
    // Appends item, under key when key is not empty. A key already present is refused.
    void add(T item, const QString& key = {})
    {
        if (!key.isEmpty() && find(key))
            throw std::invalid_argument("key already present: " + key.toStdString());
        m_entries.push_back({key, std::move(item)});
        if (!key.isEmpty())
            index(m_entries.size() - 1);
    }

    const T& item(int position) const
    {
        if (position < 1 || position > count())
            throw std::out_of_range("no item at position " + std::to_string(position));
        return m_entries[static_cast<size_t>(position - 1)].item;
    }

    const T& item(QStringView key) const
    {
        const T* found = find(key);
        if (!found)
            throw std::out_of_range("no item under key " + key.toString().toStdString());
        return *found;
    }
    const T& item(const QString& key) const { return item(QStringView(key)); }

    // The item under key, or null when there is none.
    const T* find(QStringView key) const
    {
        const Entry* entry = entryOf(key);
        return entry ? &entry->item : nullptr;
    }
    const T* find(const QString& key) const { return find(QStringView(key)); }

    bool contains(QStringView key) const { return find(key) != nullptr; }
    bool contains(const QString& key) const { return contains(QStringView(key)); }

    int count() const { return static_cast<int>(m_entries.size()); }

    void remove(int position)
    {
        item(position);
        m_entries.erase(m_entries.begin() + (position - 1));
        reindex();
    }

    void remove(const QString& key)
    {
        const Entry* entry = entryOf(key);
        if (!entry)
            throw std::out_of_range("no item under key " + key.toStdString());
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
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
    // The index from each key to its entry's position: hashed (FNV-1a) and compared with ASCII
    // capitals made small, and looked up by a view, so that no folded copy of a key is made.
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(QStringView key) const
        {
            std::uint32_t hash = 2166136261u;
            for (QChar c : key) {
                const char16_t unit = c.unicode();
                hash = (hash ^ (unit >= u'A' && unit <= u'Z' ? unit | 0x20u : unit)) * 16777619u;
            }
            return hash;
        }
        size_t operator()(const QString& key) const { return (*this)(QStringView(key)); }
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return equalsAsciiFolded(a, b); }
    };

    const Entry* entryOf(QStringView key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second];
    }

    void index(size_t position) { m_index.emplace(m_entries[position].key, position); }

    void reindex()
    {
        m_index.clear();
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].key.isEmpty())
                index(i);
        }
    }

    std::vector<Entry> m_entries;
    std::unordered_map<QString, size_t, FoldedHash, FoldedEqual> m_index;
};

} // namespace brevant
