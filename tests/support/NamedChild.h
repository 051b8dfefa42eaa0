#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

// A control of a window or screen, found as the accessibility tools and the listener's
// scripts find it: by its object name. The test fails (and gets null) when there is no
// control of that name and kind, so a renamed or retyped control is told, not guessed at.
template <class T> T* NamedChild(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no control named " << name << " below "
                      << parent.objectName().toStdString();
    return child;
}

// The one control of its kind below `parent` (a screen with a single list, say); the test
// fails (and gets null) when there is none or more than one.
template <class T> T* OnlyChild(const QObject& parent) {
    const QList<T*> found = parent.findChildren<T*>();
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " controls of the kind asked for below "
                      << parent.objectName().toStdString();
        return nullptr;
    }
    return found.first();
}
