#pragma once
// The one table from device-table row to editor window. Each editor plugs
// itself in from its own .cpp with a static registration, e.g.
//
//   static const pv::EditorRegistration reg(3, pv::formFactory<TZK73300Form>(ZK73300Form));
//
// The main window creates the row's editor through it when the user chooses the
// row, shows it modally and frees it when it closes. A row without a
// registered editor opens nothing.

#include <QDialog>
#include <functional>

namespace pv {

// Creates the editor window. The owner is nullptr: the main window frees the
// editor itself after the modal showing.
using EditorFactory = std::function<QDialog *(QWidget *owner)>;

// Sets (or with an empty factory removes) the editor of a row 0..11;
// the last registration of a row counts.
void registerEditor(int row, EditorFactory factory);
// The row's factory; empty when none is registered.
EditorFactory editorFactory(int row);

// Registers at program start, from a static object in the editor's own file.
struct EditorRegistration {
    EditorRegistration(int row, EditorFactory factory) { registerEditor(row, std::move(factory)); }
};

// A factory for a form class with a constructor (QWidget *parent) that keeps
// the form variable pointing at the open editor, and nullptr once it is freed.
template <typename Form>
EditorFactory formFactory(Form *&formVariable)
{
    return [&formVariable](QWidget *owner) -> QDialog * {
        auto *form = new Form(owner);
        formVariable = form;
        QObject::connect(form, &QObject::destroyed, [&formVariable, form] {
            if (formVariable == form)
                formVariable = nullptr;
        });
        return form;
    };
}

// For tests: registers a factory for the lifetime of the object and puts the
// previous one back afterwards.
class ScopedEditor {
public:
    ScopedEditor(int row, EditorFactory factory) : m_row(row), m_previous(editorFactory(row))
    {
        registerEditor(row, std::move(factory));
    }
    ~ScopedEditor() { registerEditor(m_row, m_previous); }
    ScopedEditor(const ScopedEditor &) = delete;
    ScopedEditor &operator=(const ScopedEditor &) = delete;

private:
    int m_row;
    EditorFactory m_previous;
};

} // namespace pv
