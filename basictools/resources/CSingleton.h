#pragma once

/** Process-wide singletons.

    CSingleton<T> gives T one instance per process, created at the first GetInstance() with
    double-checked locking (an atomic flag read without a lock, then tested again under T's
    mutex). The instance lives until DestroyInstance() or static destruction at unload.
    @code
    class Registry : public Corvell::CSingleton<Registry> { ... };
    Registry::GetInstance()->Add(...);
    @endcode

    CRefCountedSingleton<T> lets holders decide the lifetime instead: the first Ref creates
    the instance, the release of the last Ref deletes it. T derives from both templates and
    is reached through CSingleton<T>::GetInstance().
    @code
    class Service : public Corvell::CRefCountedSingleton<Service>, public Corvell::CSingleton<Service> { ... };
    Corvell::CRefCountedSingleton<Service>::Ref keepAlive;
    keepAlive->DoWork();
    @endcode
*/

#include <atomic>
#include <mutex>

namespace Corvell
{

template <typename T>
class CRefCountedSingleton;

template <typename T>
class CSingleton
{
public:
    virtual ~CSingleton() = default;

    /** The instance, created on the first call from any thread. */
    static T* GetInstance()
    {
        auto& state = GetState();
        if (state.created.load(std::memory_order_acquire))
            return state.instance.load(std::memory_order_acquire);

        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.created.load(std::memory_order_relaxed))
        {
            T* fresh = new T();
            delete state.instance.exchange(fresh, std::memory_order_acq_rel);
            state.created.store(true, std::memory_order_release);
        }
        return state.instance.load(std::memory_order_acquire);
    }

    /** Whether the instance exists now (one atomic load; never creates it). */
    static bool IsCreated() noexcept { return GetState().created.load(std::memory_order_acquire); }

    /** The instance when it exists, else null; never creates it. */
    static T* GetExistingInstance() noexcept
    {
        auto& state = GetState();
        return state.created.load(std::memory_order_acquire) ? state.instance.load(std::memory_order_acquire) : nullptr;
    }

    /** Deletes the instance if it exists; a later GetInstance() creates a fresh one. */
    static void DestroyInstance()
    {
        auto& state = GetState();
        if (!state.created.load(std::memory_order_acquire))
            return;
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.created.load(std::memory_order_relaxed))
            return;
        state.created.store(false, std::memory_order_release);
        delete state.instance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    CSingleton() = default;
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

private:
    friend class CRefCountedSingleton<T>;

    struct State
    {
        std::atomic<T*> instance { nullptr };
        std::atomic<bool> created { false };
        std::mutex mutex;

        // Static destruction at unload deletes an instance that is still alive; the flag goes
        // first so a late caller never gets the deleted one.
        ~State()
        {
            created.store(false);
            delete instance.exchange(nullptr);
        }
    };

    static State& GetState() noexcept
    {
        // Constant-initialised, so usable from any static constructor.
        static constinit State state;
        return state;
    }
};

template <typename T>
class CRefCountedSingleton
{
public:
    /** Keeps the instance alive while it exists. */
    class Ref
    {
    public:
        Ref()
        {
            std::lock_guard<std::mutex> lock(RefMutex());
            if (RefCount()++ == 0)
                CSingleton<T>::GetInstance();
        }

        Ref(const Ref&) : Ref() {}
        Ref& operator=(const Ref&) { return *this; }

        virtual ~Ref()
        {
            std::lock_guard<std::mutex> lock(RefMutex());
            if (--RefCount() == 0)
                CSingleton<T>::DestroyInstance();
        }

        T* Get() const { return CSingleton<T>::GetInstance(); }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
    };

    /** The number of live Ref holders. */
    static int GetRefCount()
    {
        std::lock_guard<std::mutex> lock(RefMutex());
        return RefCount();
    }

protected:
    CRefCountedSingleton() = default;
    virtual ~CRefCountedSingleton() = default;

private:
    static std::mutex& RefMutex() noexcept
    {
        static constinit std::mutex mutex;
        return mutex;
    }

    static int& RefCount() noexcept
    {
        static constinit int count = 0;
        return count;
    }
};

} // namespace Corvell
