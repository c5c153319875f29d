// The game tools, as a service the main window is given.
#pragma once

class GameTools {
public:
    virtual ~GameTools() = default;
    // Runs the game to extract configuration file 1 to 6.
    virtual void RunRndWithLog(int index) = 0;
};
