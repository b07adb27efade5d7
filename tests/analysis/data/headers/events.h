// Events: classes in a row, forward declarations, friend classes, operators and
// classes after functions and variables of the same header.
#ifndef EVENTS_H
#define EVENTS_H

class Listener;
class Event;

int eventCount();
extern const char* eventNames[];

class Event {
    // This also declares the name Dispatcher, whose definition comes later. It opens code_ and
    // name_ to Dispatcher itself, not to classes derived from it.
    friend class Dispatcher;

public:
    Event(int code, const char* name);
    Event(const Event& other);
    Event& operator=(const Event& other);
    bool operator==(const Event& other) const;
    int code() const;

private:
    int code_;
    const char* name_;
};

class KeyEvent : public Event {
public:
    // The base is built first, with code 1 and the name "key", so code() gives 1 while key() gives
    // the key passed in.
    KeyEvent(int key, bool shift) : Event(1, "key"), key_(key), shift_(shift) {}
    int key() const { return key_; }

private:
    int key_;
    bool shift_;
};

class MouseEvent : public Event {
public:
    struct Position {
        int x, y;
    };
    Position position;
    int buttons[3];
};

class Listener {
public:
    // Virtual, so that a derived listener can be deleted through a Listener pointer.
    virtual ~Listener();
    virtual void handle(const Event& event) = 0;
};

class Dispatcher : public Listener {
public:
    void add(Listener* listener);
    void handle(const Event& event) override;

private:
    class Entry {
        Listener* listener;
        Entry* next;
    };
    // Head of a singly linked chain of entries; null means that no listener is in it.
    Entry* first_ = nullptr;
};

#endif
