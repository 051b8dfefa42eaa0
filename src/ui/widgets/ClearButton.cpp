#include "ui/widgets/ClearButton.h"

#include <QAction>
#include <QLineEdit>

namespace {

void ConnectClearAction(QLineEdit* edit, const std::function<void()>& cleared) {
    if (!cleared)
        return;
    // The button is the edit's own action; pressing it is the listener clearing the text.
    for (QAction* action : edit->findChildren<QAction*>())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction"))
            QObject::connect(action, &QAction::triggered, edit, cleared);
}

// The edit's own clear button is an icon; a screen reader reads the action's text.
void NameClearAction(QLineEdit* edit) {
    for (QAction* action : edit->findChildren<QAction*>())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction"))
            action->setText(QObject::tr("Clear"));
}

} // namespace

void EnableClearButtonWithFirstText(QLineEdit* edit, std::function<void()> cleared) {
    auto* once = new QObject(edit);
    QObject::connect(edit, &QLineEdit::textChanged, once,
                     [edit, once, cleared = std::move(cleared)](const QString& text) {
                         if (text.isEmpty() || edit->isClearButtonEnabled())
                             return;
                         edit->setClearButtonEnabled(true);
                         NameClearAction(edit);
                         ConnectClearAction(edit, cleared);
                         once->deleteLater();
                     });
}
