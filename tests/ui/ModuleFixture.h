#pragma once
// The module started as the host starts it, at the first screen, with its messages scripted: what the
// screen tests share. Show puts the frame on a screen ID the way the interview reaches it.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "interview/TFrameWnd.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "store/Worksheets.h"
#include "NotificationRecorder.h"

struct ModuleFixture : ::testing::Test {
    varlo::ScriptedMessageService messages;
    varlo::ScopedPlatform platform{varlo::PlatformServices{&messages}};
    NotificationRecorder host;
    varlo::TModule module;

    void SetUp() override {
        varlo::ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = "host.exe";
        args.position = 2004;
        module.Run(args);
    }
    varlo::FieldTable& F() { return module.Fields(); }
    varlo::TFrameWnd& Frame() { return *module.Frame(); }
    varlo::TChildForm* Show(int id) {
        module.Position().SetFromScreenId(id);
        Frame().ShowCurrentScreen();
        QApplication::processEvents();
        return Frame().CurrentScreen();
    }
    template <typename T = QWidget>
    T* Control(const char* name) {
        T* w = Frame().CurrentScreen()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::string LastMessage() const { return messages.Messages().empty() ? "" : messages.Messages().back().text; }
    // The fields of a stored worksheet, loaded into a copy of the table.
    varlo::FieldTable Stored(int kind, int number = 1) {
        varlo::FieldTable copy = F();
        varlo::Worksheets(copy).LoadWorksheet(kind, number);
        return copy;
    }
};
