/*
 * Checks how a backend address is picked from the configuration and how the host is cut out of an
 * address. The choice functions read the configuration passed to them, here the global AppCfg(),
 * so the fixture runs AppInit() around each test to keep one test's server lists out of the next.
 */
#include "core/config/BackendUrls.h"

#include "core/config/AppCfg.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// A port stays part of the host, a missing scheme is accepted, and an empty address gives an empty
// host.
TEST(BackendUrls, HostOfIsTheTextBetweenSchemeAndPath) {
    struct {
        const char* url;
        const char* host;
    } const cases[] = {
        {"https://www.vyrenta.fm/svc/upd", "www.vyrenta.fm"},
        {"https://www.vyrenta.fm", "www.vyrenta.fm"},
        {"http://127.0.0.1:8443/x/y", "127.0.0.1:8443"},
        {"www.vyrenta.fm/x", "www.vyrenta.fm"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Backend::HostOf(QString::fromLatin1(c.url)), QString::fromLatin1(c.host))
            << c.url;
}

class BackendUrlChoice : public ::testing::Test {
protected:
    void SetUp() override { AppInit(); }
    void TearDown() override { AppInit(); }
};

TEST_F(BackendUrlChoice, EmptyListsGiveTheBuiltInAddresses) {
    const TAppCfg& cfg = AppCfg();
    EXPECT_EQ(Backend::FrontApiURL(cfg), cfg.DefaultFrontApiURL);
    EXPECT_EQ(Backend::BackApiURL(cfg), cfg.DefaultBackApiURL);
    EXPECT_EQ(Backend::UpdateSoftwareURL(cfg), cfg.DefaultSoftwareURL);
    EXPECT_EQ(Backend::InfoBaseURL(cfg), cfg.DefaultInfoURL);
    EXPECT_TRUE(cfg.DefaultInfoURL.endsWith(u'/'));
}

// Every mirror is used: over many choices each entry of a list comes up.
TEST_F(BackendUrlChoice, EveryEntryOfAListIsChosen) {
    AppCfg().SetList(TCfgList::BackApiServerList, {"https://a.example", "https://b.example"});
    AppCfg().SetList(TCfgList::InfoURL, {"https://i.example/upd", "https://j.example/upd/"});
    QSet<QString> back, info;
    // With two entries and even odds, 200 draws miss one of them with a chance of about 2 in
    // 2^200, so a failure means an entry is not reachable.
    for (int i = 0; i < 200; ++i) {
        back << Backend::BackApiURL(AppCfg());
        info << Backend::InfoBaseURL(AppCfg());
    }
    EXPECT_EQ(back, (QSet<QString>{"https://a.example", "https://b.example"}));
    // The info address is a base that file names are added to: "/upd" gains its slash, while
    // "/upd/" does not get a second one.
    EXPECT_EQ(info, (QSet<QString>{"https://i.example/upd/", "https://j.example/upd/"}));
}

} // namespace
