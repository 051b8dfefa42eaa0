#pragma once

#include <memory>

class TVyrentaApp;
class TfrmMain;
class TXmasOffer;

// Registers the hint screen and builds the Christmas offer that the main timer and the side
// menu start; the offer goes with the application.
std::unique_ptr<TXmasOffer> RegisterHintScreens(TVyrentaApp& app, TfrmMain& window);
