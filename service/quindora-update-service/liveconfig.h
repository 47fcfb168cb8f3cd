#pragma once
// The configuration in use, which a reload replaces while connections are served:
// each request takes the one in use when it is answered.
#include "serviceconfig.h"

#include <memory>
#include <mutex>

namespace qus {

class LiveConfig
{
public:
    explicit LiveConfig(ServiceConfig config) : m_config(std::make_shared<const ServiceConfig>(std::move(config))) {}

    std::shared_ptr<const ServiceConfig> get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_config;
    }

    void replace(ServiceConfig config)
    {
        auto fresh = std::make_shared<const ServiceConfig>(std::move(config));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_config = std::move(fresh);
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const ServiceConfig> m_config;
};

} // namespace qus
