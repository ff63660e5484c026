#pragma once
#include "QtPrinters.h"
// Database fixtures. The backend is chosen by VORN_TEST_DB ("sqlite", the default,
// or "postgres"); gConn is open on a fresh database for every test.
#include "MsgBoxRecorder.h"
#include <gtest/gtest.h>

// A copy of a database that went through the real start-up initialisation.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MsgBoxRecorder msgs;
};

// An empty database: gConn is open, nothing is created.
class EmptyDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MsgBoxRecorder msgs;
};

// An empty database with one table, tbl_Sample (SampleID, Amount), for the data layer's own tests.
class SampleTableTest : public EmptyDbTest {
protected:
    void SetUp() override;
};
