<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>BarcodeFacts</name>
    <message>
        <source>add-on %1 left out: only EAN-13 and UPC-A carry one</source>
        <translation>附加码 %1 已舍去：只有 EAN-13 和 UPC-A 可带附加码</translation>
    </message>
    <message>
        <source>add-on %1 left out: an add-on has 2 or 5 digits</source>
        <translation>附加码 %1 已舍去：附加码为 2 位或 5 位数字</translation>
    </message>
    <message>
        <source>add-on %1 read as %2</source>
        <translation>附加码 %1 读作 %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>A scanner reads: %1</source>
        <translation>扫描器读出：%1</translation>
    </message>
    <message>
        <source>Encoded as typed.</source>
        <translation>按输入原样编码。</translation>
    </message>
    <message>
        <source>Changed: %1.</source>
        <translation>已改动：%1。</translation>
    </message>
    <message>
        <source>Printed at %1 dpi: %2 × %3 mm with quiet zones, X = %4 mm</source>
        <translation>以 %1 dpi 打印：%2 × %3 mm（含空白区），X = %4 mm</translation>
    </message>
    <message>
        <source>Outside the GS1 table: %1</source>
        <translation>超出 GS1 表：%1</translation>
    </message>
    <message>
        <source>on this screen the preview&apos;s bars cannot scan: their widths are lost</source>
        <translation>在此屏幕上预览的条无法扫描：条宽已失真</translation>
    </message>
</context>
<context>
    <name>ControlTexts</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Print: the barcode on the default printer (Ctrl+P)</source>
        <translation>打印：在默认打印机上打印条码（Ctrl+P）</translation>
    </message>
    <message>
        <source>Test page</source>
        <translation>测试页</translation>
    </message>
    <message>
        <source>Test: print a page of six symbologies on the default printer (Ctrl+T)</source>
        <translation>测试：在默认打印机上打印六种条码的测试页（Ctrl+T）</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>复制图片</translation>
    </message>
    <message>
        <source>Copy: the barcode to the clipboard as a picture (Ctrl+Shift+C)</source>
        <translation>复制：把条码作为图片复制到剪贴板（Ctrl+Shift+C）</translation>
    </message>
    <message>
        <source>Save as BMP</source>
        <translation>转换为 BMP 文件</translation>
    </message>
    <message>
        <source>Save: the barcode as a BMP file (Ctrl+S)</source>
        <translation>转换：把条码保存为 BMP 文件（Ctrl+S）</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Help: open the guide (F1)</source>
        <translation>帮助：打开使用说明（F1）</translation>
    </message>
    <message>
        <source>Symbology</source>
        <translation>条码标准类型</translation>
    </message>
    <message>
        <source>Symbology: the kind of barcode the text is encoded as</source>
        <translation>条码标准类型：文字编码成哪一种条码</translation>
    </message>
    <message>
        <source>EAN-8: 7 digits and a check digit, for small retail packs</source>
        <translation>EAN-8：7 位数字加 1 位校验位，用于小型零售包装</translation>
    </message>
    <message>
        <source>EAN-13: 12 digits and a check digit, for retail goods; takes an add-on</source>
        <translation>EAN-13：12 位数字加 1 位校验位，用于零售商品；可带附加码</translation>
    </message>
    <message>
        <source>UPC-A: 11 digits and a check digit, retail goods in North America; takes an add-on</source>
        <translation>UPC-A：11 位数字加 1 位校验位，用于北美零售商品；可带附加码</translation>
    </message>
    <message>
        <source>UPC-E: the zero-suppressed short form of UPC-A, 6 digits</source>
        <translation>UPC-E：UPC-A 消零压缩后的短码，6 位数字</translation>
    </message>
    <message>
        <source>Code 39: capital letters, digits and - . $ / + % and space</source>
        <translation>Code 39：大写字母、数字、- . $ / + % 和空格</translation>
    </message>
    <message>
        <source>Code 2 of 5 interleaved</source>
        <translation>Code 2/5 interleaved 交叉二五码</translation>
    </message>
    <message>
        <source>Code 2/5 interleaved: digits only, in pairs</source>
        <translation>Code 2/5 interleaved：交叉二五码，只有数字，两位一组</translation>
    </message>
    <message>
        <source>Code 2 of 5 interleaved, parcel post</source>
        <translation>Code 2/5i (Frachtpost) 邮政包裹交叉二五码</translation>
    </message>
    <message>
        <source>Code 2/5i (parcel post): interleaved 2 of 5 as parcel post uses it, 11 or 13 digits and a check digit</source>
        <translation>Code 2/5i (Frachtpost)：邮政包裹所用的交叉二五码，11 或 13 位数字加 1 位校验位</translation>
    </message>
    <message>
        <source>Code 128 A: capital letters, digits, punctuation and control characters</source>
        <translation>Code 128 A：大写字母、数字、标点符号和控制字符</translation>
    </message>
    <message>
        <source>Code 128 B: letters of both cases, digits and punctuation</source>
        <translation>Code 128 B：大小写字母、数字和标点符号</translation>
    </message>
    <message>
        <source>Code 128 C: digits, two to a symbol character</source>
        <translation>Code 128 C：数字，每两位组成一个符号字符</translation>
    </message>
    <message>
        <source>Code text label</source>
        <translation>条码标题文字标签</translation>
    </message>
    <message>
        <source>Code text: the text the barcode encodes</source>
        <translation>条码标题文字：条码所编码的文字</translation>
    </message>
    <message>
        <source>Code text</source>
        <translation>条码标题文字</translation>
    </message>
    <message>
        <source>Code text: the text the barcode encodes, at most 50 characters</source>
        <translation>条码标题文字：条码所编码的文字，最多 50 个字符</translation>
    </message>
    <message>
        <source>Add-on label</source>
        <translation>条码附加数字标签</translation>
    </message>
    <message>
        <source>Add-on: 2 or 5 digits after the barcode, for EAN-13 and UPC-A only</source>
        <translation>条码附加数字：条码后的 2 位或 5 位附加码，只对 EAN-13 和 UPC-A 有效</translation>
    </message>
    <message>
        <source>Add-on digits</source>
        <translation>条码附加数字</translation>
    </message>
    <message>
        <source>Add-on: 2 or 5 digits after the barcode, for EAN-13 and UPC-A only; other characters are left out</source>
        <translation>条码附加数字：条码后的 2 位或 5 位附加码，只对 EAN-13 和 UPC-A 有效；其他字符被舍去</translation>
    </message>
    <message>
        <source>Bar height label</source>
        <translation>条码高度比例标签</translation>
    </message>
    <message>
        <source>Bar height: in percent of the symbology&apos;s nominal height</source>
        <translation>条码高度比例：条高占该码制标准高度的百分比</translation>
    </message>
    <message>
        <source>Bar height in percent</source>
        <translation>条码高度比例</translation>
    </message>
    <message>
        <source>Bar height: in percent of the symbology&apos;s nominal height, 20 to 200 in steps of 5</source>
        <translation>条码高度比例：条高占该码制标准高度的百分比，20 到 200，步长为 5</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>条码旋转角度</translation>
    </message>
    <message>
        <source>Rotation: the angle the barcode is turned by, counter-clockwise</source>
        <translation>条码旋转角度：条码按逆时针方向旋转的角度</translation>
    </message>
    <message>
        <source>Rotation 0 degrees</source>
        <translation>旋转 0 度</translation>
    </message>
    <message>
        <source>0°: not turned</source>
        <translation>0°：不旋转</translation>
    </message>
    <message>
        <source>Rotation 90 degrees</source>
        <translation>旋转 90 度</translation>
    </message>
    <message>
        <source>90°: a quarter turn</source>
        <translation>90°：旋转四分之一圈</translation>
    </message>
    <message>
        <source>Rotation 180 degrees</source>
        <translation>旋转 180 度</translation>
    </message>
    <message>
        <source>180°: upside down</source>
        <translation>180°：上下颠倒</translation>
    </message>
    <message>
        <source>Rotation 270 degrees</source>
        <translation>旋转 270 度</translation>
    </message>
    <message>
        <source>270°: three quarter turns</source>
        <translation>270°：旋转四分之三圈</translation>
    </message>
    <message>
        <source>Module width</source>
        <translation>条码宽度调节</translation>
    </message>
    <message>
        <source>Module width: the width of the narrowest bar, X, from SC0 (0.270 mm) to SC9 (0.660 mm)</source>
        <translation>条码宽度调节：最窄条的宽度 X，从 SC0（0.270 mm）到 SC9（0.660 mm）</translation>
    </message>
    <message>
        <source>Module width SC0</source>
        <translation>条码宽度 SC0</translation>
    </message>
    <message>
        <source>SC0: X = 0.270 mm</source>
        <translation>SC0：X = 0.270 mm</translation>
    </message>
    <message>
        <source>Module width SC1</source>
        <translation>条码宽度 SC1</translation>
    </message>
    <message>
        <source>SC1: X = 0.297 mm</source>
        <translation>SC1：X = 0.297 mm</translation>
    </message>
    <message>
        <source>Module width SC2</source>
        <translation>条码宽度 SC2</translation>
    </message>
    <message>
        <source>SC2: X = 0.330 mm, the nominal size of EAN and UPC</source>
        <translation>SC2：X = 0.330 mm，EAN 和 UPC 的标准尺寸</translation>
    </message>
    <message>
        <source>Module width SC3</source>
        <translation>条码宽度 SC3</translation>
    </message>
    <message>
        <source>SC3: X = 0.363 mm</source>
        <translation>SC3：X = 0.363 mm</translation>
    </message>
    <message>
        <source>Module width SC4</source>
        <translation>条码宽度 SC4</translation>
    </message>
    <message>
        <source>SC4: X = 0.396 mm</source>
        <translation>SC4：X = 0.396 mm</translation>
    </message>
    <message>
        <source>Module width SC5</source>
        <translation>条码宽度 SC5</translation>
    </message>
    <message>
        <source>SC5: X = 0.445 mm</source>
        <translation>SC5：X = 0.445 mm</translation>
    </message>
    <message>
        <source>Module width SC6</source>
        <translation>条码宽度 SC6</translation>
    </message>
    <message>
        <source>SC6: X = 0.495 mm</source>
        <translation>SC6：X = 0.495 mm</translation>
    </message>
    <message>
        <source>Module width SC7</source>
        <translation>条码宽度 SC7</translation>
    </message>
    <message>
        <source>SC7: X = 0.544 mm</source>
        <translation>SC7：X = 0.544 mm</translation>
    </message>
    <message>
        <source>Module width SC8</source>
        <translation>条码宽度 SC8</translation>
    </message>
    <message>
        <source>SC8: X = 0.610 mm</source>
        <translation>SC8：X = 0.610 mm</translation>
    </message>
    <message>
        <source>Module width SC9</source>
        <translation>条码宽度 SC9</translation>
    </message>
    <message>
        <source>SC9: X = 0.660 mm</source>
        <translation>SC9：X = 0.660 mm</translation>
    </message>
    <message>
        <source>High density</source>
        <translation>加深浓度</translation>
    </message>
    <message>
        <source>High density: twice as many bars to the millimetre, each module half as wide, for printers that resolve fine bars</source>
        <translation>加深浓度：每毫米内的条数加倍，每个模块宽度减半，适用于能打印细条的打印机</translation>
    </message>
    <message>
        <source>True size</source>
        <translation>比例缩放</translation>
    </message>
    <message>
        <source>True size: every bar at its exact place in millimetres rather than on whole device pixels; on a screen the bars may come out uneven</source>
        <translation>比例缩放：每个条按毫米放在准确的位置，而不是对齐到整像素；在屏幕上条宽可能不均匀</translation>
    </message>
    <message>
        <source>Thin bars</source>
        <translation>减小粗度</translation>
    </message>
    <message>
        <source>Thin bars: every bar one device pixel narrower where a module is 2 pixels or more, against ink spread</source>
        <translation>减小粗度：模块为 2 个像素或更宽时，每个条窄 1 个设备像素，以抵消油墨扩散</translation>
    </message>
    <message>
        <source>Human-readable text</source>
        <translation>文字可读</translation>
    </message>
    <message>
        <source>Text: the human-readable text printed under the bars</source>
        <translation>文字可读：在条下方印出人眼可读的文字</translation>
    </message>
    <message>
        <source>Barcode preview</source>
        <translation>条码预览</translation>
    </message>
    <message>
        <source>The barcode as it is printed, at the screen&apos;s resolution</source>
        <translation>按屏幕分辨率显示的条码打印效果</translation>
    </message>
    <message>
        <source>Barcode preview area</source>
        <translation>条码预览区</translation>
    </message>
    <message>
        <source>Scrolls when the barcode is larger than the area</source>
        <translation>条码大于此区域时可滚动</translation>
    </message>
    <message>
        <source>What a scanner reads</source>
        <translation>扫描器读出的内容</translation>
    </message>
    <message>
        <source>The data a scanner reports for this barcode</source>
        <translation>扫描器对此条码报告的数据</translation>
    </message>
    <message>
        <source>Changes made to the text</source>
        <translation>对文字所作的改动</translation>
    </message>
    <message>
        <source>What the symbology changed in the typed text, and why</source>
        <translation>码制对输入文字作了哪些改动，以及原因</translation>
    </message>
    <message>
        <source>Printed size</source>
        <translation>打印尺寸</translation>
    </message>
    <message>
        <source>The size on paper at the default printer&apos;s resolution (600 dpi without one), with the quiet zones the symbology needs</source>
        <translation>按默认打印机分辨率（无打印机时为 600 dpi）在纸上的尺寸，含码制所需的空白区</translation>
    </message>
    <message>
        <source>Error or warning</source>
        <translation>错误或警告</translation>
    </message>
    <message>
        <source>A print outside the GS1 table of its use, or preview bars that cannot scan on this screen</source>
        <translation>打印尺寸超出其用途的 GS1 表，或预览的条在此屏幕上无法扫描</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>The test page takes %1, more than the %2 paper; nothing was printed.</source>
        <translation>测试页需要 %1，超过 %2 的纸张；未打印任何内容。</translation>
    </message>
    <message>
        <source>The barcode is %1, larger than the %2 paper; nothing was printed.</source>
        <translation>条码为 %1，大于 %2 的纸张；未打印任何内容。</translation>
    </message>
    <message>
        <source>The test page takes %1 from %2 mm and runs %3 mm past the right edge of the %4 paper; nothing was printed.</source>
        <translation>测试页自 %2 mm 起需要 %1，超出 %4 纸张的右边缘 %3 mm；未打印任何内容。</translation>
    </message>
    <message>
        <source>The test page takes %1 from %2 mm and runs %3 mm past the bottom edge of the %4 paper; nothing was printed.</source>
        <translation>测试页自 %2 mm 起需要 %1，超出 %4 纸张的下边缘 %3 mm；未打印任何内容。</translation>
    </message>
    <message>
        <source>The barcode is %1 and at %2 mm runs %3 mm past the right edge of the %4 paper; nothing was printed.</source>
        <translation>条码为 %1，位于 %2 mm 处，超出 %4 纸张的右边缘 %3 mm；未打印任何内容。</translation>
    </message>
    <message>
        <source>The barcode is %1 and at %2 mm runs %3 mm past the bottom edge of the %4 paper; nothing was printed.</source>
        <translation>条码为 %1，位于 %2 mm 处，超出 %4 纸张的下边缘 %3 mm；未打印任何内容。</translation>
    </message>
</context>
<context>
    <name>TDemoForm</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves the picture as a BMP file; the Chinese window has always called it convert, 转换</extracomment>
        <translation>转换</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Symbology</source>
        <translation>条码标准类型</translation>
    </message>
    <message>
        <source>Code 2/5i (parcel post)</source>
        <extracomment>Interleaved 2 of 5 as the German parcel post uses it; the Chinese window keeps its German name, Frachtpost</extracomment>
        <translation>Code 2/5i (Frachtpost)</translation>
    </message>
    <message>
        <source>Code text:</source>
        <translation>条码标题文字：</translation>
    </message>
    <message>
        <source>Add-on [EAN-13/UPC-A only]:</source>
        <translation>条码附加数字[只对EAN-13/UPC-A有效]：</translation>
    </message>
    <message>
        <source>Bar height:</source>
        <translation>条码高度比例：</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>条码旋转角度</translation>
    </message>
    <message>
        <source>Module width</source>
        <translation>条码宽度调节</translation>
    </message>
    <message>
        <source>High density</source>
        <translation>加深浓度</translation>
    </message>
    <message>
        <source>True size</source>
        <translation>比例缩放</translation>
    </message>
    <message>
        <source>Thin bars</source>
        <translation>减小粗度</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字可读</translation>
    </message>
    <message>
        <source>BMP file (*.BMP)</source>
        <translation>BMP 文件 (*.BMP)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>The barcode picture is on the clipboard!</source>
        <translation>条形码图片已经复制到剪贴板啦！</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Save for paper: PNG, SVG or PDF at the printed size (Ctrl+Shift+S)</source>
        <translation>导出：按打印尺寸保存为 PNG、SVG 或 PDF（Ctrl+Shift+S）</translation>
    </message>
    <message>
        <source>Save for paper</source>
        <translation>按打印尺寸导出</translation>
    </message>
    <message>
        <source>More types: every other symbology of the library</source>
        <translation>更多类型：条码库中的其他所有条码类型</translation>
    </message>
    <message>
        <source>More types</source>
        <translation>更多类型</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Reset: every setting as at the first start</source>
        <translation>重置：所有设置恢复为首次启动时的状态</translation>
    </message>
    <message>
        <source>Reset every setting</source>
        <translation>重置所有设置</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Print with choices: the printer, copies, label or paper and place (Ctrl+Shift+P)</source>
        <translation>打印…：选择打印机、份数、标签或纸张和位置（Ctrl+Shift+P）</translation>
    </message>
    <message>
        <source>Print with choices</source>
        <translation>选择后打印</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>No program on this computer opens the help file
%1.</source>
        <translation>本机没有能打开帮助文件的程序
%1。</translation>
    </message>
    <message>
        <source>The help file
%1
is not a CHM file.</source>
        <translation>帮助文件
%1
不是 CHM 文件。</translation>
    </message>
    <message>
        <source>The help file %1 was not found in:
%2.</source>
        <translation>在以下位置找不到帮助文件 %1：
%2。</translation>
    </message>
    <message>
        <source>Its HTML guide (%1) was not found either.</source>
        <translation>也找不到它的 HTML 使用说明（%1）。</translation>
    </message>
    <message>
        <source>Its HTML guide %1 could not be opened in a web browser.</source>
        <translation>无法在网页浏览器中打开它的 HTML 使用说明 %1。</translation>
    </message>
    <message>
        <source>Its HTML guide %1 needs a web browser, and none was found.</source>
        <translation>它的 HTML 使用说明 %1 需要网页浏览器，但没有找到。</translation>
    </message>
    <message>
        <source>%1

%2

To read the help, install a CHM viewer such as xchm (or a web browser for the HTML guide).</source>
        <translation>%1

%2

要阅读帮助，请安装 CHM 查看器，例如 xchm（或安装网页浏览器以阅读 HTML 使用说明）。</translation>
    </message>
</context>
<context>
    <name>TLabelPreview</name>
    <message>
        <source>True size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Scaled to %1 %</source>
        <translation>缩放至 %1 %</translation>
    </message>
</context>
<context>
    <name>TMoreTypes</name>
    <message>
        <source>More types</source>
        <translation>更多类型</translation>
    </message>
</context>
<context>
    <name>TPaperSaveDialog</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG 图形 (*.svg)</translation>
    </message>
    <message>
        <source>PDF page (*.pdf)</source>
        <translation>PDF 页面 (*.pdf)</translation>
    </message>
    <message>
        <source>Save for paper</source>
        <translation>按打印尺寸导出</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> dpi</translation>
    </message>
    <message>
        <source>The file&apos;s format: PNG bitmap, SVG or PDF in millimetres</source>
        <translation>文件格式：PNG 位图，或以毫米为单位的 SVG、PDF</translation>
    </message>
    <message>
        <source>The printer&apos;s resolution the file is made for</source>
        <translation>文件所针对的打印机分辨率</translation>
    </message>
    <message>
        <source>The file to write</source>
        <translation>要写入的文件</translation>
    </message>
    <message>
        <source>The narrow bar as a printer of this resolution draws it</source>
        <translation>此分辨率的打印机所印出的窄条宽度</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>浏览…</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>the barcode cannot be encoded</source>
        <translation>无法对此条码编码</translation>
    </message>
</context>
<context>
    <name>TPreviewZoom</name>
    <message>
        <source>Fit</source>
        <translation>适应</translation>
    </message>
    <message>
        <source>Fit the barcode to the window; off shows it at 100 %</source>
        <translation>适应：条码随窗口缩放；关闭时按 100% 显示</translation>
    </message>
    <message>
        <source>Fit the barcode to the window</source>
        <translation>条码适应窗口</translation>
    </message>
</context>
<context>
    <name>TPrintDialog</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Print the test page</source>
        <translation>打印测试页</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1（默认）</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>At</source>
        <translation>位于</translation>
    </message>
    <message>
        <source>From the label&apos;s left edge to the barcode&apos;s, quiet zone included</source>
        <translation>从标签左边缘到条码左边缘的距离，含空白区</translation>
    </message>
    <message>
        <source>From the label&apos;s top edge to the barcode&apos;s, quiet zone included</source>
        <translation>从标签上边缘到条码上边缘的距离，含空白区</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>打印机：</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>份数：</translation>
    </message>
    <message>
        <source>Label or paper:</source>
        <translation>标签或纸张：</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>The spooler offers no printer queue.</source>
        <translation>打印服务没有可用的打印队列。</translation>
    </message>
    <message>
        <source>The barcode is %1, larger than the %2 label: it does not fit.</source>
        <translation>条码为 %1，大于 %2 的标签，放不下。</translation>
    </message>
    <message>
        <source>The barcode is %1 and runs %2 mm past the right edge of the %3 label.</source>
        <translation>条码为 %1，超出 %3 标签的右边缘 %2 mm。</translation>
    </message>
    <message>
        <source>The barcode is %1 and runs %2 mm past the bottom edge of the %3 label.</source>
        <translation>条码为 %1，超出 %3 标签的下边缘 %2 mm。</translation>
    </message>
</context>
<context>
    <name>TTypeOptions</name>
    <message>
        <source>Rectangular</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>DMRE</source>
        <translation>DMRE 扩展</translation>
    </message>
    <message>
        <source>GS1</source>
        <translation>GS1 格式</translation>
    </message>
    <message>
        <source>Digital Link</source>
        <translation>数字链接</translation>
    </message>
    <message>
        <source>Level auto</source>
        <translation>纠错等级 自动</translation>
    </message>
    <message>
        <source>Level L</source>
        <translation>纠错等级 L</translation>
    </message>
    <message>
        <source>Level M</source>
        <translation>纠错等级 M</translation>
    </message>
    <message>
        <source>Level Q</source>
        <translation>纠错等级 Q</translation>
    </message>
    <message>
        <source>Level H</source>
        <translation>纠错等级 H</translation>
    </message>
    <message>
        <source>Version auto</source>
        <translation>版本 自动</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <source>Size auto</source>
        <translation>尺寸 自动</translation>
    </message>
    <message>
        <source>QR Code&apos;s error correction level; auto is M, raised as far as the version allows</source>
        <translation>QR 码的纠错等级；自动为 M，并在版本允许的范围内尽量提高</translation>
    </message>
    <message>
        <source>QR Code&apos;s version (size); auto is the smallest that holds the data</source>
        <translation>QR 码的版本（尺寸）；自动为能容纳数据的最小版本</translation>
    </message>
    <message>
        <source>Data Matrix&apos;s size, rows x columns; auto is the smallest that holds the data</source>
        <translation>Data Matrix 的尺寸，行 × 列；自动为能容纳数据的最小尺寸</translation>
    </message>
    <message>
        <source>Data Matrix: the smallest rectangular size instead of a square</source>
        <translation>Data Matrix：用最小的矩形尺寸代替正方形</translation>
    </message>
    <message>
        <source>Data Matrix: the rectangular extension&apos;s sizes too (DMRE)</source>
        <translation>Data Matrix：也使用矩形扩展尺寸（DMRE）</translation>
    </message>
    <message>
        <source>The text is GS1 element strings in brackets: (01)09520123456788(10)ABC</source>
        <translation>文本为括号中的 GS1 元素串：(01)09520123456788(10)ABC</translation>
    </message>
    <message>
        <source>The text is a GS1 Digital Link URI, or AIs in brackets made into one on the stem</source>
        <translation>文本为 GS1 数字链接 URI，或把括号中的 AI 接在前缀后组成的 URI</translation>
    </message>
    <message>
        <source>The Digital Link URI&apos;s stem for AIs in brackets</source>
        <translation>括号中的 AI 所用的数字链接 URI 前缀</translation>
    </message>
</context>
</TS>
