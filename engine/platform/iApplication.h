#pragma once

// The services of the application that the engine's run function and window call.
class iApplication
{
public:
    virtual ~iApplication() = default;

    // Creates the application's root control and makes it the root of the control tree. Called
    // once, right after the engine start-up.
    virtual void createGeneralLoop() = 0;
    // Hands the root control to deferred deletion (its deinit runs at once) and clears the root of
    // the control tree. Called once, after the main loop.
    virtual void destroyGeneralLoop() = 0;
    // The window is asked to close (its close box, or SIGTERM / SIGINT): while the root control
    // exists it asks the platform to quit, without a confirmation.
    virtual void onCloseRequest() = 0;
};
