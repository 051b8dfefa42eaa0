#pragma once

#include "core/library/TLibraryController.h"

#include <QString>

// The application and the player around a station library under test, answering what the
// test set: nothing plays, no other screen, not logged in, pictures shown, none kept.
class TFixedLibraryHost final : public ILibraryHost, public ILibraryPlayback {
public:
    bool IsPlaying() const override { return Playing; }
    bool CancelStart() override { return false; }
    bool OtherFrameVisible() const override { return OtherFrame; }
    bool LoggedIn() const override { return LoggedInToAccount; }
    QString ImgCachePath() const override { return PictureFolder; }
    bool ShowStationThumbs() const override { return Thumbs; }

    bool Playing = false;
    bool OtherFrame = false;
    bool LoggedInToAccount = false;
    QString PictureFolder;
    bool Thumbs = true;
};
