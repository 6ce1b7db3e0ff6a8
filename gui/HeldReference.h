#pragma once

// The reference count of a wrapper that holds one reference to a toolkit
// object: every remember and forget of the wrapper is mirrored on the held
// object, and the wrapper's own last reference is its hold, given back when
// the wrapper is destroyed.
template <class T> class HeldReference
{
public:
    // Adopts the maker's reference to `held`, which may be null.
    explicit HeldReference(T* held) : held(held) {}
    ~HeldReference()
    {
        if (held) held->forget();
    }
    HeldReference(const HeldReference&) = delete;
    HeldReference& operator=(const HeldReference&) = delete;

    T* get() const { return held; }

    void remember()
    {
        if (held) held->remember();
        ++count;
    }

    // True when the last reference went: the owner deletes itself then.
    [[nodiscard]] bool forget()
    {
        if (count == 1) return true;
        if (held) held->forget();
        --count;
        return false;
    }

private:
    T* held;
    int count = 1;
};
