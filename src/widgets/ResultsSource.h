#pragma once

#include "widgets/BarChart.h"
#include "widgets/HeatMap.h"
#include "widgets/Widget.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace brevant {

// A table of results: column headings, rows of cells as text, and for each row a longer text
// that a dialog shows while the row is picked.
struct ResultsTable {
    struct Column {
        QString heading;
        Alignment alignment = Alignment::Left;
        // Cells sort by the number they show ("+30", "-5", "10 of 40" by its 10), not as text.
        bool numeric = false;
    };
    QString caption; // a heading above the table; empty for none
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    QStringList details; // one for each row, or none at all
    // A chart for each row, shown in place of the source's chart while the row is picked; or
    // none at all.
    std::vector<BarChart> charts;
    // What a double-click on a row (or Enter on it) does, given the row's place; none when
    // empty. True when it showed something in the assessment window, which then comes forward.
    std::function<bool(int row)> activate;
};

// The activation of a table whose rows name questions, keys by the row's place: open shows the
// question a row names in the assessment window. None without open.
inline std::function<bool(int row)> openingQuestions(QStringList keys,
                                                     std::function<void(const QString& key)> open)
{
    if (!open)
        return {};
    return [keys = std::move(keys), open = std::move(open)](int row) {
        if (row < 0 || row >= keys.size())
            return false;
        open(keys[row]);
        return true;
    };
}

// A button of a results dialog: its caption, "&" before the access key, and what it does.
struct ResultsAction {
    QString caption;
    std::function<void()> run;
};

// What a dialog of results shows, read afresh each time: a summary line, a chart, tables, and
// the buttons that act on them. The dialog stays open beside the assessment window and is told
// when an answer changes, so that it can read the results again.
class ResultsSource {
public:
    virtual ~ResultsSource() = default;

    virtual QString title() const = 0;
    virtual QString summary() const = 0;
    // A chart without bars is not shown.
    virtual BarChart chart() const = 0;
    virtual std::vector<ResultsTable> tables() const = 0;
    // A heat map shown between the tables; an empty one (no rows) is not shown.
    virtual HeatMap heatMap() const { return {}; }
    // The results as plain text, for the clipboard.
    virtual QString plainText() const = 0;
    virtual std::vector<ResultsAction> actions() const = 0;
    // The name under which a dialog of these results remembers its place on screen.
    virtual QString placeKey() const { return QStringLiteral("Results"); }

    // handler runs whenever the results may have changed; an empty one runs nothing.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void changed() const
    {
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};

} // namespace brevant
