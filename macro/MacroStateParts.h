// The parts of the program's state the macro words read and write, held by reference.
#pragma once
#include "a__Variables.h"

#include <concepts>

struct MacroStateParts {
    ProgramPaths &paths;
    MessageBoxFields &messages;
    UserSettings &settings;
    ModeLanguageTables &languages;
    GraphicBlockRecord &block;
    GameFolders &game;
    MacroSharedState &shared;
    WindowSession &session;

    // From a state made of all the parts (the program's whole state, or a test's).
    template <class State>
        requires std::derived_from<State, ProgramPaths> && std::derived_from<State, MessageBoxFields>
                 && std::derived_from<State, UserSettings> && std::derived_from<State, ModeLanguageTables>
                 && std::derived_from<State, GraphicBlockRecord> && std::derived_from<State, GameFolders>
                 && std::derived_from<State, MacroSharedState> && std::derived_from<State, WindowSession>
    MacroStateParts(State &state)  // NOLINT(google-explicit-constructor): a state stands for its parts
        : paths(state), messages(state), settings(state), languages(state), block(state), game(state),
          shared(state), session(state)
    {
    }

    // A function that takes one part takes it from here.
    operator ProgramPaths &() const { return paths; }
    operator MessageBoxFields &() const { return messages; }
    operator UserSettings &() const { return settings; }
    operator ModeLanguageTables &() const { return languages; }
    operator GraphicBlockRecord &() const { return block; }
    operator GameFolders &() const { return game; }
    operator MacroSharedState &() const { return shared; }
    operator WindowSession &() const { return session; }
};
