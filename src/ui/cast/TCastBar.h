#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The strip under the top panel while the sound goes elsewhere: where it plays, or why it
// stopped, with one click back to this computer.
class TCastBar : public QWidget {
    Q_OBJECT
public:
    explicit TCastBar(QWidget* parent = nullptr);

    void ShowPlaying(const QString& rendererName);
    // Chosen, with nothing playing on it: the next start plays there.
    void ShowStopped(const QString& rendererName);
    void ShowFailed(const QString& rendererName, const QString& reason);
    void ShowConnecting(const QString& rendererName);
    QString Text() const;
    QToolButton* BackButton() const { return FBack; }

Q_SIGNALS:
    void BackToThisComputer();

private:
    void ShowText(const QString& text, bool failed);

    QLabel* FLabel;
    QToolButton* FBack;
};
