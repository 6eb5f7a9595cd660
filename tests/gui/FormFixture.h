#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "MainWindow.h"
#include "TLog.h"
#include "TempTree.h"
#include "WaitFor.h"

// A main window whose files (configuration, log) and folder tree live in a temporary tree.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        files.folder("app");
        files.folder("disk");
        log = std::make_unique<TLog>(files.path("app/AshvaleLog.log"));
    }
    void TearDown() override { form.reset(); }

    MainWindow& open() {
        MainWindow::Setup setup;
        setup.dataFolder = files.path("app") + "/";
        setup.treeFolders = {files.path("disk")};
        form = std::make_unique<MainWindow>(*log, setup);
        return *form;
    }

    // Scan, and the scan's end on its own thread.
    static void scanToTheEnd(MainWindow& f) {
        f.ScanOrStop();
        ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    }

    // Whether the log holds a time-stamped line with this text.
    bool logged(const std::string& text) const {
        for (const std::string& line : log->Lines)
            if (line.ends_with(":" + text))
                return true;
        return false;
    }

    TempTree files;
    std::unique_ptr<TLog> log;
    std::unique_ptr<MainWindow> form;
};
