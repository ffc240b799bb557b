#pragma once
// An X server of a test's own (Xvfb), and what a user does there, done from outside with xdotool: keys
// and clicks go to the window given the input focus (there is no window manager to move it), windows
// are found by their titles, and pictures of the screen or of one window are taken with ImageMagick.
#include "tests/ChildProcess.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <string>

class XSession {
public:
    // Why a session cannot run here (a program missing); empty when it can.
    static std::string MissingTools();

    // Starts the server on the first free display from a number of this process's own, with one
    // screen of that size; false when no server starts.
    bool Start(int width, int height);
    ~XSession();

    const std::string& Display() const { return display_; }
    // Runs xdotool with the arguments; its output's first line.
    std::string XDo(const std::string& arguments) const;
    // Waits until a visible window whose title starts with `title` shows; its id (empty when none
    // shows within xdotool's bound).
    std::string WaitWindow(const std::string& title) const;
    // Gives the window the input focus and waits until it has it.
    void Focus(const std::string& window) const;
    // A click of the left button at a place of the window.
    void Click(const std::string& window, int x, int y) const;
    QRect Geometry(const std::string& window) const;
    // A picture of the window ("root": the screen), null when none could be taken.
    QImage Grab(const std::string& window) const;
    // A picture of the screen into the folder PELLIT_SESSION_SCREENS names (none without it).
    void Screenshot(const std::string& name) const;

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};
