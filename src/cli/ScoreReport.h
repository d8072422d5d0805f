#pragma once

#include "files/AssessmentFile.h"
#include "widgets/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace brevant {

// The scores and typed data of one assessment file.
struct ScoredFile {
    QString file;
    std::vector<std::pair<QString, int>> questions; // in the order of the summary page
    std::vector<std::pair<QString, int>> sections;  // SecSP, SecSS, SecBP, SecDE
    int total = 0;
    QString percent; // one decimal, "." as decimal point
    QString completed;
    std::vector<std::pair<QString, QString>> basicData; // answer key and text as typed
};

// Scores assessment files through the assessment window itself, without a display: one
// window is loaded once, and each file is read as Open reads it, after a reset of every answer.
class AssessmentScorer {
public:
    AssessmentScorer();

    std::optional<ScoredFile> score(const QString& path, FileError* error);
    // The keys of the Basic Data answers, in the order of the assessment file.
    QStringList basicDataKeys() const;

private:
    ScriptedServices m_services;
    frmSteamOp m_form;
    std::vector<const Answer*> m_basicData;
};

// A header row and one row per file, RFC 4180 quoting, CR LF line ends.
QByteArray toCsv(const std::vector<ScoredFile>& files, const QStringList& basicDataKeys);
// An array with one object per file.
QByteArray toJson(const std::vector<ScoredFile>& files);

} // namespace brevant
