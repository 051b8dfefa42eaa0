#pragma once

// The older name of the fake stream host, kept for tests that still use it.
#include "FakeStreamHost.h"

using IcyTestServer = fakes::FakeStreamHost;
using fakes::IcyBlock;
using fakes::InterleaveIcy;
using fakes::TestToneMp3;
