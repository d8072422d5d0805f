#pragma once

#include "widgets/BarChart.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace brevant {

class BarChartView;
class HeatMapView;
class ResultsSource;

// Results beside the assessment window: a summary line, a chart, tables that sort by any
// column with the picked row's details below them (and its chart above, when its rows have
// charts), a heat map after the first table when the source has one, a Copy button and the
// source's own buttons. A double-click on a row does what its table says. It reads the source
// again, keeping its sorting and the picked row, whenever the source says the results changed.
class ResultsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResultsDialog(std::shared_ptr<ResultsSource> source, QWidget* parent = nullptr);
    ~ResultsDialog() override;

    const std::shared_ptr<ResultsSource>& source() const { return m_source; }
    BarChartView* chartView() const { return m_chart; }
    HeatMapView* heatMapView() const { return m_heatMap; }
    // The tables in the source's order.
    const std::vector<QTableWidget*>& tables() const { return m_tables; }
    // Reads the source again now.
    void refresh();

private:
    void scheduleRefresh();
    void showDetails();
    void showChart();
    // The rows the user has picked, as tab-separated text under their headings; empty for none.
    QString pickedRowsText() const;

    std::shared_ptr<ResultsSource> m_source;
    QLabel* m_summary;
    BarChartView* m_chart;
    HeatMapView* m_heatMap = nullptr;
    std::vector<QTableWidget*> m_tables;
    QPlainTextEdit* m_details = nullptr;
    // The details of each table's rows, by the row's place in the source.
    std::vector<QStringList> m_rowDetails;
    // The charts of each table's rows, by the row's place in the source, and the table of charts
    // whose row was picked last (none yet: the source's chart shows).
    std::vector<std::vector<BarChart>> m_rowCharts;
    std::optional<size_t> m_chartTable;
    // What a double-click on a row of each table does, as the source said when last read.
    std::vector<std::function<bool(int row)>> m_rowActions;
    bool m_refreshPending = false;
};

} // namespace brevant
