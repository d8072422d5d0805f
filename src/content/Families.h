/*
 * Holds one shared QString for each widget family that code compares against, such as the engine
 * routing opAnswer, chkAnswer and txtAnswer events or hiding lblSubSecScore and lblSectionScore.
 * As inline variables they exist once in the program, however many files include this header. A
 * comparison is an exact, case-sensitive match with the family text of a WidgetDef record, so each
 * spelling here must match the content table's letter for letter. The names are sorted
 * alphabetically, ignoring case.
 */
#pragma once

#include <QString>

// The widget families that the program's rules name, each named once. The content table
// defines every widget under one of these names.
namespace brevant::family {

// Compared with the family of a widget raising an event: only check boxes of this family, and
// option buttons of opAnswer, are scored.
inline const QString chkAnswer = QStringLiteral("chkAnswer");
// The container of every summary row's records; the row's block number is its index.
inline const QString fraSectionScore = QStringLiteral("fraSectionScore");
// The frame of one scored question, holding its text, headings, answers and score labels.
inline const QString fraSingAns = QStringLiteral("fraSingAns");
inline const QString fraSubsec = QStringLiteral("fraSubsec");
// The eight wizard pages, indexed 0 to 7.
inline const QString fraWizard = QStringLiteral("fraWizard");
inline const QString HScroll1 = QStringLiteral("HScroll1");
inline const QString Label1 = QStringLiteral("Label1");
inline const QString Label6 = QStringLiteral("Label6");
inline const QString lblActions = QStringLiteral("lblActions");
inline const QString lblBDQuestion = QStringLiteral("lblBDQuestion");
inline const QString lblFuelCheck = QStringLiteral("lblFuelCheck");
inline const QString lblIntroHdr = QStringLiteral("lblIntroHdr");
inline const QString lblPercentScore = QStringLiteral("lblPercentScore");
inline const QString lblProductName = QStringLiteral("lblProductName");
inline const QString lblQuestion = QStringLiteral("lblQuestion");
inline const QString lblRPosScore = QStringLiteral("lblRPosScore");
inline const QString lblRPosScoreHdr = QStringLiteral("lblRPosScoreHdr");
inline const QString lblRQName = QStringLiteral("lblRQName");
inline const QString lblRQuesHdr = QStringLiteral("lblRQuesHdr");
inline const QString lblRSumScore = QStringLiteral("lblRSumScore");
inline const QString lblRYourScore = QStringLiteral("lblRYourScore");
inline const QString lblRYourScoreHdr = QStringLiteral("lblRYourScoreHdr");
inline const QString lblScoreHdr = QStringLiteral("lblScoreHdr");
// lblSectionScore and lblSubSecScore are hidden by the engine's tidyWidgets.
inline const QString lblSectionScore = QStringLiteral("lblSectionScore");
inline const QString lblSubSecScore = QStringLiteral("lblSubSecScore");
// lblToDo and lbToDo are separate families, as are lblWhyImp and lblWhyImportant; each pair must
// stay two entries.
inline const QString lblToDo = QStringLiteral("lblToDo");
inline const QString lblTotalScore = QStringLiteral("lblTotalScore");
inline const QString lblVersion = QStringLiteral("lblVersion");
inline const QString lblWhatToDo = QStringLiteral("lblWhatToDo");
inline const QString lblWhyImp = QStringLiteral("lblWhyImp");
inline const QString lblWhyImportant = QStringLiteral("lblWhyImportant");
inline const QString lblYourScore = QStringLiteral("lblYourScore");
inline const QString lblYourScoreHdr = QStringLiteral("lblYourScoreHdr");
inline const QString lbToDo = QStringLiteral("lbToDo");
inline const QString mnAbout = QStringLiteral("mnAbout");
inline const QString mnBack = QStringLiteral("mnBack");
inline const QString mnCompare = QStringLiteral("mnCompare");
inline const QString mnExit = QStringLiteral("mnExit");
inline const QString mnExportPdf = QStringLiteral("mnExportPdf");
inline const QString mnHowTo = QStringLiteral("mnHowTo");
inline const QString mnNav = QStringLiteral("mnNav");
inline const QString mnNew = QStringLiteral("mnNew");
inline const QString mnNext = QStringLiteral("mnNext");
inline const QString mnOpen = QStringLiteral("mnOpen");
inline const QString mnPlan = QStringLiteral("mnPlan");
inline const QString mnPortfolio = QStringLiteral("mnPortfolio");
inline const QString mnPrint = QStringLiteral("mnPrint");
inline const QString mnPrintPreview = QStringLiteral("mnPrintPreview");
inline const QString mnSave = QStringLiteral("mnSave");
inline const QString mnSaveAs = QStringLiteral("mnSaveAs");
inline const QString opAnswer = QStringLiteral("opAnswer");
inline const QString Picture1 = QStringLiteral("Picture1");
inline const QString Toolbar1 = QStringLiteral("Toolbar1");
// Its focus events, gained and lost, are scored by the engine.
inline const QString txtAnswer = QStringLiteral("txtAnswer");
inline const QString VScroll1 = QStringLiteral("VScroll1");

} // namespace brevant::family
