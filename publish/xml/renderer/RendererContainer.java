// The renderer applet of the renderer page: shows the project document named by the page's
// XMLFILE parameter as an outline, one line per element of the document: its tag, its name
// and its id. The document is read from beside the page; its DTD is not fetched and no
// entity is expanded.

import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Font;
import java.awt.TextArea;
import java.io.InputStream;
import java.net.URL;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.Node;

public class RendererContainer extends Applet {
    private static final long serialVersionUID = 1L;
    private static final int INDENT = 2;
    private final TextArea outline = new TextArea("", 0, 0, TextArea.SCROLLBARS_BOTH);

    @Override
    public void init() {
        setLayout(new BorderLayout());
        outline.setEditable(false);
        outline.setFont(new Font(Font.MONOSPACED, Font.PLAIN, 12));
        add(outline, BorderLayout.CENTER);
        String file = getParameter("XMLFILE");
        if (file == null || file.isEmpty()) {
            outline.setText("No XMLFILE parameter.");
            return;
        }
        try {
            outline.setText(render(new URL(getDocumentBase(), file)));
        } catch (Exception e) {
            outline.setText("Cannot show " + file + ": " + e.getMessage());
        }
    }

    static String render(URL url) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        factory.setFeature("http://apache.org/xml/features/nonvalidating/load-external-dtd",
                           false);
        factory.setExpandEntityReferences(false);
        DocumentBuilder builder = factory.newDocumentBuilder();
        StringBuilder text = new StringBuilder();
        try (InputStream in = url.openStream()) {
            append(builder.parse(in).getDocumentElement(), 0, text);
        }
        return text.toString();
    }

    private static void append(Element element, int depth, StringBuilder text) {
        for (int i = 0; i < depth * INDENT; ++i) {
            text.append(' ');
        }
        text.append(element.getTagName());
        String name = childText(element, "name");
        if (!name.isEmpty()) {
            text.append("  ").append(name);
        }
        if (element.hasAttribute("id")) {
            text.append("  (").append(element.getAttribute("id")).append(')');
        }
        text.append('\n');
        for (Node child = element.getFirstChild(); child != null; child = child.getNextSibling()) {
            if (child instanceof Element && !((Element) child).getTagName().equals("name")) {
                append((Element) child, depth + 1, text);
            }
        }
    }

    private static String childText(Element element, String tag) {
        for (Node child = element.getFirstChild(); child != null; child = child.getNextSibling()) {
            if (child instanceof Element && ((Element) child).getTagName().equals(tag)) {
                return child.getTextContent().trim();
            }
        }
        return "";
    }

    // Prints the outline of a document file: a check of the applet without a browser.
    public static void main(String[] args) throws Exception {
        System.out.print(render(new java.io.File(args[0]).toURI().toURL()));
    }
}
