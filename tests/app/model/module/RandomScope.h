#pragma once

#include "korvane7/system/Random.h"

#include <memory>
#include <random>
#include <vector>

namespace zeltest {

// Installs a random source for the life of the scope and counts its draws: either a seeded engine
// (reproducible property runs) or a script of values (0 once it runs out).
class RandomScope {
public:
    explicit RandomScope(unsigned seed) : m_state(std::make_shared<State>()) {
        m_state->engine.seed(seed);
        install([s = m_state] {
            ++s->taken;
            return std::generate_canonical<double, 53>(s->engine);
        });
    }
    explicit RandomScope(std::vector<double> script) : m_state(std::make_shared<State>()) {
        m_state->script = std::move(script);
        install([s = m_state] {
            const size_t i = static_cast<size_t>(s->taken++);
            return i < s->script.size() ? s->script[i] : 0.0;
        });
    }
    ~RandomScope() { korvane7::Random::setSource(std::move(m_previous)); }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

    int taken() const { return m_state->taken; }

private:
    struct State {
        std::mt19937 engine;
        std::vector<double> script;
        int taken = 0;
    };
    void install(korvane7::Random::Source source) { m_previous = korvane7::Random::setSource(std::move(source)); }

    std::shared_ptr<State> m_state;
    korvane7::Random::Source m_previous;
};

} // namespace zeltest
