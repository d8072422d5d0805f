#include "view/ResultsDialog.h"

#include "print/FontMapping.h"
#include "view/BarChartView.h"
#include "view/HeatMapView.h"
#include "widgets/NumberText.h"
#include "widgets/ResultsSource.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brevant {

namespace {

// What an item keeps besides its text: its row's place in the source, and the number it sorts by.
constexpr int kSourceRow = Qt::UserRole;
constexpr int kSortValue = Qt::UserRole + 1;
// A table of this many rows or fewer is shown whole.
constexpr qsizetype kShortTable = 8;

// A cell that sorts by its number when its column holds numbers, and as text otherwise.
class ResultItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant mine = data(kSortValue);
        const QVariant theirs = other.data(kSortValue);
        if (mine.isValid() && theirs.isValid())
            return mine.toDouble() < theirs.toDouble();
        return QTableWidgetItem::operator<(other);
    }
};

// The column that names a row (the first that does not hold numbers), by which a picked row
// is found again once the rows have moved.
int identityColumn(const QTableWidget& table)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!table.horizontalHeaderItem(column)->data(kSortValue).toBool())
            return column;
    }
    return 0;
}

void fill(QTableWidget& table, const ResultsTable& results)
{
    const int identity = identityColumn(table);
    const QTableWidgetItem* current = table.currentItem();
    const QString currentName = current ? table.item(current->row(), identity)->text() : QString();
    const int currentColumn = std::max(0, table.currentColumn());
    QStringList pickedNames;
    for (const QModelIndex& row : table.selectionModel()->selectedRows())
        pickedNames << table.item(row.row(), identity)->text();
    const int sortColumn = table.horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = table.horizontalHeader()->sortIndicatorOrder();

    table.setSortingEnabled(false);
    table.setColumnCount(static_cast<int>(results.columns.size()));
    for (int column = 0; column < table.columnCount(); ++column) {
        const ResultsTable::Column& spec = results.columns[static_cast<size_t>(column)];
        auto* heading = new QTableWidgetItem(spec.heading);
        heading->setData(kSortValue, spec.numeric);
        heading->setTextAlignment(toQtAlignment(spec.alignment) | Qt::AlignVCenter);
        table.setHorizontalHeaderItem(column, heading);
    }
    table.setRowCount(static_cast<int>(results.rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStringList& cells = results.rows[static_cast<size_t>(row)];
        for (int column = 0; column < table.columnCount(); ++column) {
            const ResultsTable::Column& spec = results.columns[static_cast<size_t>(column)];
            auto* item = new ResultItem(cells.value(column));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(kSourceRow, row);
            if (spec.numeric)
                item->setData(kSortValue, valueOfText(cells.value(column)));
            item->setTextAlignment(toQtAlignment(spec.alignment) | Qt::AlignVCenter);
            item->setToolTip(cells.value(column));
            table.setItem(row, column, item);
        }
    }
    // Sorted again as the user last sorted it; in the source's order until then.
    table.horizontalHeader()->setSortIndicator(sortColumn, sortOrder);
    table.setSortingEnabled(true);
    // The row shown in the details and the rows picked stay, wherever they have moved.
    const int column = identityColumn(table);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString name = table.item(row, column)->text();
        if (name == currentName)
            table.selectionModel()->setCurrentIndex(table.model()->index(row, currentColumn),
                                                    QItemSelectionModel::NoUpdate);
        if (pickedNames.contains(name))
            table.selectionModel()->select(table.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// A table's heading once the user has sorted it: what it holds (before the first comma of the
// heading given) and the column and order of the sorting.
QString sortedCaption(const QTableWidget& table, const QString& original, int column, Qt::SortOrder order)
{
    const QTableWidgetItem* heading = column >= 0 ? table.horizontalHeaderItem(column) : nullptr;
    if (!heading)
        return original;
    const bool numeric = heading->data(kSortValue).toBool();
    const bool ascending = order == Qt::AscendingOrder;
    const QString way = numeric
                            ? (ascending ? QStringLiteral("lowest first") : QStringLiteral("highest first"))
                            : (ascending ? QStringLiteral("A to Z") : QStringLiteral("Z to A"));
    return QStringLiteral("%1, by %2, %3")
        .arg(original.section(QStringLiteral(", "), 0, 0), heading->text(), way);
}

QTableWidget* makeTable(QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows picked with Ctrl or Shift are what Copy copies.
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    // No sorting until the user picks a column: the rows come in the source's order.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return table;
}

} // namespace

ResultsDialog::ResultsDialog(std::shared_ptr<ResultsSource> source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source)), m_summary(new QLabel(this)),
      m_chart(new BarChartView(this))
{
    auto* layout = new QVBoxLayout(this);
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont summaryFont = m_summary->font();
    summaryFont.setBold(true);
    m_summary->setFont(summaryFont);
    layout->addWidget(m_summary);
    layout->addWidget(m_chart);

    const std::vector<ResultsTable> tables = m_source->tables();
    bool details = false;
    const bool heatMap = !m_source->heatMap().rows.isEmpty();
    for (const ResultsTable& results : tables) {
        if (heatMap && !m_tables.empty() && !m_heatMap) {
            // After the first table, in a pane of its own that scrolls when the map is long.
            m_heatMap = new HeatMapView(this);
            m_heatMap->setMap(m_source->heatMap());
            auto* pane = new QScrollArea(this);
            pane->setWidget(m_heatMap);
            pane->setWidgetResizable(true);
            pane->setFrameShape(QFrame::NoFrame);
            // As high as the map, up to a dozen sites; more scroll.
            pane->setFixedHeight(std::min(m_heatMap->sizeHint().height(), fontMetrics().lineSpacing() * 20));
            layout->addWidget(pane);
        }
        QTableWidget* table = makeTable(this);
        if (!results.caption.isEmpty()) {
            auto* caption = new QLabel(this);
            caption->setTextFormat(Qt::PlainText);
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            caption->setText(results.caption);
            layout->addWidget(caption);
            // The heading says how the rows are sorted once the user sorts them.
            connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, caption,
                    [caption, table, original = results.caption](int column, Qt::SortOrder order) {
                        caption->setText(sortedCaption(*table, original, column, order));
                    });
        }
        if (!results.caption.isEmpty())
            table->setAccessibleName(results.caption);
        // A short table shows all its rows; a long one takes the room that is left.
        layout->addWidget(table, results.rows.size() > kShortTable ? 1 : 0);
        const size_t index = m_tables.size();
        connect(table, &QTableWidget::currentCellChanged, this, [this, index] {
            if (index < m_rowCharts.size() && !m_rowCharts[index].empty())
                m_chartTable = index;
            showDetails();
            showChart();
        });
        // A double-click or Enter on a row: what the row opens (a site's assessment), or the
        // question it names.
        connect(table, &QAbstractItemView::activated, this, [this, index, table](const QModelIndex& at) {
            const QTableWidgetItem* item = table->item(at.row(), 0);
            if (!item)
                return;
            const int row = item->data(kSourceRow).toInt();
            if (index < m_rowActions.size() && m_rowActions[index] && m_rowActions[index](row) &&
                parentWidget())
                parentWidget()->activateWindow();
        });
        m_tables.push_back(table);
        details = details || !results.details.isEmpty();
    }
    if (details) {
        m_details = new QPlainTextEdit(this);
        m_details->setReadOnly(true);
        m_details->setAccessibleName(QStringLiteral("Details of the row picked"));
        m_details->setFixedHeight(m_details->fontMetrics().lineSpacing() * 9);
        m_details->setPlaceholderText(QStringLiteral("Pick a row to read its question and what to do."));
        layout->addWidget(m_details);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* copy = buttons->addButton(QStringLiteral("C&opy"), QDialogButtonBox::ActionRole);
    copy->setToolTip(QStringLiteral("Copies the results as plain text"));
    copy->setToolTip(QStringLiteral("Copies the rows picked, or all the results when none is"));
    connect(copy, &QPushButton::clicked, this, [this] {
        const QString picked = pickedRowsText();
        QGuiApplication::clipboard()->setText(picked.isEmpty() ? m_source->plainText() : picked);
    });
    for (const ResultsAction& action : m_source->actions()) {
        auto* button = buttons->addButton(action.caption, QDialogButtonBox::ActionRole);
        connect(button, &QPushButton::clicked, this, [run = action.run] { run(); });
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_source->setChangeHandler([this] { scheduleRefresh(); });
    refresh();
    // Long texts are cut to a readable width: the row's details show them whole.
    const int character = fontMetrics().averageCharWidth();
    for (QTableWidget* table : m_tables) {
        table->resizeColumnsToContents();
        for (int column = 0; column < table->columnCount(); ++column)
            table->setColumnWidth(column, std::min(table->columnWidth(column) + character, character * 44));
        // The room to spare goes to the last column of text, not to a column of figures.
        QHeaderView& header = *table->horizontalHeader();
        if (table->horizontalHeaderItem(table->columnCount() - 1)->data(kSortValue).toBool()) {
            header.setStretchLastSection(false);
            header.setSectionResizeMode(identityColumn(*table), QHeaderView::Stretch);
        }
        if (table->rowCount() <= kShortTable) {
            table->setFixedHeight(header.sizeHint().height() + table->verticalHeader()->length() +
                                  2 * table->frameWidth());
        }
        // The first row, the one that gains most, has its details shown to begin with; it is not
        // picked for Copy until the user picks it.
        if (table->rowCount() > 0 && m_details)
            table->selectionModel()->setCurrentIndex(table->model()->index(0, 0),
                                                     QItemSelectionModel::NoUpdate);
    }
    const QRect screen = parent ? parent->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    resize(std::min(screen.width() - 80, character * 170),
           std::min(screen.height() - 80, fontMetrics().lineSpacing() * 60));
}

ResultsDialog::~ResultsDialog()
{
    m_source->setChangeHandler({});
}

void ResultsDialog::scheduleRefresh()
{
    // A file opened sets a hundred answers at once: the dialog reads the results once after.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &ResultsDialog::refresh);
}

void ResultsDialog::refresh()
{
    m_refreshPending = false;
    setWindowTitle(m_source->title());
    m_summary->setText(m_source->summary());
    if (m_heatMap)
        m_heatMap->setMap(m_source->heatMap());
    const std::vector<ResultsTable> tables = m_source->tables();
    m_rowDetails.assign(m_tables.size(), QStringList());
    m_rowCharts.assign(m_tables.size(), {});
    m_rowActions.assign(m_tables.size(), {});
    for (size_t i = 0; i < m_tables.size() && i < tables.size(); ++i) {
        m_rowDetails[i] = tables[i].details;
        m_rowCharts[i] = tables[i].charts;
        m_rowActions[i] = tables[i].activate;
        // The picked row is shown once the table is whole again.
        const QSignalBlocker quiet(m_tables[i]);
        fill(*m_tables[i], tables[i]);
    }
    showDetails();
    showChart();
}

void ResultsDialog::showChart()
{
    // The picked row's own chart, when its table's rows have charts; the source's otherwise.
    BarChart chart = m_source->chart();
    if (m_chartTable && *m_chartTable < m_tables.size()) {
        const std::vector<BarChart>& charts = m_rowCharts[*m_chartTable];
        const QTableWidgetItem* picked = m_tables[*m_chartTable]->currentItem();
        const int row = picked ? picked->data(kSourceRow).toInt() : -1;
        if (row >= 0 && static_cast<size_t>(row) < charts.size())
            chart = charts[static_cast<size_t>(row)];
    }
    m_chart->setChart(chart);
    m_chart->setVisible(!chart.bars.empty());
}

QString ResultsDialog::pickedRowsText() const
{
    // Tab between cells, a line a row in the order shown, under the table's headings: what a
    // spreadsheet or a mail takes as a table.
    QString text;
    for (const QTableWidget* table : m_tables) {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        if (rows.isEmpty())
            continue;
        QList<int> shown;
        for (const QModelIndex& row : rows)
            shown << row.row();
        std::sort(shown.begin(), shown.end());
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->horizontalHeaderItem(column)->text();
        text += cells.join(u'\t') + u'\n';
        for (int row : std::as_const(shown)) {
            cells.clear();
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            text += cells.join(u'\t') + u'\n';
        }
    }
    return text;
}

void ResultsDialog::showDetails()
{
    if (!m_details)
        return;
    for (size_t i = 0; i < m_tables.size(); ++i) {
        const QTableWidgetItem* picked = m_tables[i]->currentItem();
        if (!picked || m_rowDetails[i].isEmpty())
            continue;
        m_details->setPlainText(m_rowDetails[i].value(picked->data(kSourceRow).toInt()));
        return;
    }
    m_details->clear();
}

} // namespace brevant
