/*
 * Reads one file into a record by loading it into the reader's single engine, then scoring that
 * engine's scorecard with the completion date field's text.
 */
#include "portfolio/PortfolioReader.h"

#include "files/AssessmentFile.h"
#include "model/Assessment.h"

namespace brevant {

// m_engine is declared before m_catalogue, so it is built before its scorecard is read here.
PortfolioReader::PortfolioReader() : m_catalogue(catalogueOf(m_engine.scorecard())) {}

std::optional<AssessmentRecord> PortfolioReader::read(const PortfolioFile& file, FileError* error)
{
    const auto bytes = assessment_file::readAll(file.path, error);
    if (!bytes || !m_engine.answers().resetAndRead(*bytes, file.path, error))
        return std::nullopt;
    const QString completed =
        m_engine.registries().colAnswers.item(QStringLiteral("dCompDate"))->Control()->text();
    return recordOf(m_engine.scorecard(), file.site, file.path, completed);
}

} // namespace brevant
