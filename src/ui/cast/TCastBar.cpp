/*
 * Shows one line of text about where the sound goes, next to a button that asks for it back. The
 * Show methods only choose the wording and whether it counts as a failure; ShowText then fills the
 * label, restyles the bar and reveals it. The bar hides itself just once, on construction, so its
 * owner has to hide it later. A click is passed on as a signal and changes nothing here.
 */
#include "ui/cast/TCastBar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TCastBar::TCastBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LayoutCast"));
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(tr("Casting"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 4, 2);
    FLabel = new QLabel(this);
    FLabel->setObjectName(QStringLiteral("LabelCast"));
    // Names and reasons come from devices on the network: never read as markup.
    FLabel->setTextFormat(Qt::PlainText);
    // A long renderer name or reason wraps rather than widening the window.
    FLabel->setWordWrap(true);
    // Ignored keeps the text's own width out of the layout; the label gets what the button leaves.
    FLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FBack = new QToolButton(this);
    FBack->setObjectName(QStringLiteral("BtnCastBack"));
    FBack->setText(tr("Play on this computer"));
    FBack->setAccessibleName(FBack->text());
    FBack->setCursor(Qt::PointingHandCursor);
    row->addWidget(FLabel, 1);
    row->addWidget(FBack);
    connect(FBack, &QToolButton::clicked, this, &TCastBar::BackToThisComputer);
    hide();
}

void TCastBar::ShowText(const QString& text, bool failed) {
    FLabel->setText(text);
    FLabel->setAccessibleName(text);
    // Style sheet rules that test a property are not applied again when it changes, hence the
    // unpolish and polish.
    setProperty("failed", failed);
    style()->unpolish(this);
    style()->polish(this);
    show();
    // Screen readers hear where the sound went, or that it stopped.
    QAccessibleEvent event(FLabel, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TCastBar::ShowConnecting(const QString& rendererName) {
    ShowText(tr("Connecting to %1 ...").arg(rendererName), false);
}

void TCastBar::ShowPlaying(const QString& rendererName) {
    ShowText(tr("Playing on %1").arg(rendererName), false);
}

void TCastBar::ShowStopped(const QString& rendererName) {
    ShowText(tr("Stopped on %1").arg(rendererName), false);
}

void TCastBar::ShowFailed(const QString& rendererName, const QString& reason) {
    // The two-argument arg fills both places in one pass, so a "%2" inside a renderer's name stays
    // plain text.
    ShowText(reason.isEmpty() ? tr("%1 stopped playing").arg(rendererName)
                              : tr("%1 stopped playing: %2").arg(rendererName, reason),
             true);
}

QString TCastBar::Text() const {
    return FLabel->text();
}
