#pragma once

#include "FakeServerHost.h"

#include <QByteArray>
#include <atomic>
#include <string>

// Station pictures good and bad, as servers in the wild send them:
//   /ok.png (300 x 100), /small.jpg (120 x 80), /logo.svg, /page.png (an HTML page),
//   /huge.png (50 MB announced and sent), /endless.png (chunked, no length, never ends within
//   the cap), /bomb.png (a PNG header claiming 30000 x 30000), /remote.svg (an SVG that loads
//   a picture from elsewhere), /cut.png (announces more than it sends), /n/<i>.png (a small
//   PNG after LatencyMs).
class PicturePeer : public fakes::FakePeer {
public:
    void Mount(httplib::Server& server) override;

    static QByteArray Png(int width, int height);
    static QByteArray Jpeg(int width, int height);
    static QByteArray BombPngHeader();

    std::atomic<int> LatencyMs{0};
    std::atomic<int> InFlight{0};
    std::atomic<int> MostInFlight{0};
};
