// placeholder so the UI library has a source until the main window lands
namespace vyrenta_ui_placeholder {}
