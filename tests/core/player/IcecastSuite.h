#pragma once

#include "IcecastTestServer.h"

#include <gtest/gtest.h>

// A parameterised suite that shares one icecast2 for all its cases: starting one takes a moment.
template <class Param> class IcecastSuite : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { server_ = new IcecastTestServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static inline IcecastTestServer* server_ = nullptr;
};
